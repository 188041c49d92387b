// A fixture with the two data managers on a headless engine, and no screen or network.
#pragma once

#include "core/core.h"
#include "data/save/data_manager.h"
#include "data/tables/data_base_manager.h"
#include "tests/support/engine_test.h"

namespace test {

class DataTest : public EngineTest {
 protected:
  DataTest() { AddManagers(); }

  // The tables are empty again afterwards; the save is still there.
  void RestartGame() {
    Restart();
    AddManagers();
  }

  static DataManager& Save() { return *DataManager::Ins(); }
  static DataBaseManager& Tables() { return *DataBaseManager::Ins(); }

  template <class Row>
  static void Fill(RowTable<Row>& table, std::initializer_list<Row> rows) {
    for (const Row& row : rows) table.Add(row);
  }

 private:
  static void AddManagers() {
    SceneObject& object = Scene::Root().AddChild("Data");
    object.Add<DataManager>();
    object.Add<DataBaseManager>().Init();
    object.Wake();
  }
};

}  // namespace test
