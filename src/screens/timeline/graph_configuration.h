// The settings of the graph view. A unit is the room that one node has; all lengths are in layout units.
#pragma once

namespace Timeline3 {

// The view is aligned Top, Center or Bottom; a node Left, Center or Right.
enum class Align : int { Left = 0, Center = 1, Right = 2, Top = 3, Bottom = 4 };
enum class LinkLineType : int { Straight = 0, Bent = 1 };
// Where a straight link ends: on the child's edge or in its middle.
enum class EndPointPosType : int { Out = 0, Center = 1 };

struct Configuration {
  float UnitWidth = 300;
  float UnitHeight = 300;
  float UnitMarginWidth = 250;
  float UnitMarginHeight = 300;
  Align ViewAlign = Align::Top;
  bool IsHorizon = true;         // the levels follow each other along x
  bool IsParentMuliPort = true;  // each link leaves its parent at a point of its own
  bool IsChildMuliPort = true;
  Timeline3::LinkLineType LinkLineType = Timeline3::LinkLineType::Bent;
  float OffsetPointPos = 0;  // how far a link reaches into its nodes
  Timeline3::EndPointPosType EndPointPosType = Timeline3::EndPointPosType::Out;
  float CanvasMarginWidth = 0;
  float CanvasMarginHeight = 0;
  bool EnableNodeAlign = false;

  void Init(float myUnitWidth, float myUnitHeight, float myUnitMarginWidth, float myUnitMarginHeight, Align myViewAlign,
            bool myIsHorizon, bool myIsParentMuliPort, bool myIsChildMuliPort, Timeline3::LinkLineType myLinkLineType,
            float myOffsetPointPos, Timeline3::EndPointPosType myEndPointPosType, float myCanvasMarginWidth,
            float myCanvasMarginHeight, bool myEnableNodeAlign) {
    *this = {myUnitWidth,       myUnitHeight,        myUnitMarginWidth,    myUnitMarginHeight, myViewAlign,
             myIsHorizon,       myIsParentMuliPort,  myIsChildMuliPort,    myLinkLineType,     myOffsetPointPos,
             myEndPointPosType, myCanvasMarginWidth, myCanvasMarginHeight, myEnableNodeAlign};
  }
};

}  // namespace Timeline3
