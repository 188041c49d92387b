// The coded columns of the item, shop and side-story tables. The numbers are stored in table files.
#pragma once

enum class PriceType : int { Ticket = 0, Gem = 1, Item = 2, Change = 3, Free = 4, Cash = 5, AD = 8, Tapjoy = 9 };

// The tabs of the bag.
enum class ItemType : int { Memory = 0, Item = 1, Buff = 2, LoveLetter = 3 };

enum class ShowType : int { Count = 0, Invisible = 1, Store = 2 };

enum class StoreProductOpenType : int {
  Always = 0,
  Day = 1,
  Chapter = 2,
  Ending = 3,
  Gallery = 4,
  Lobby = 5,
  ProductBuy = 6,
};

enum class SideStoryOpenType : int {
  None = 0,
  Chapter = 1,
  Ending = 2,
  Route = 3,
  Item = 4,
  SideStory = 5,
  Gallery = 6,
  Day = 7,
  AllEnding = 8,
};
