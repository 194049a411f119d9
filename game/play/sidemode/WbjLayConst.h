#pragma once

// The side mode's physics layers by the project's layer names, looked up
// once; -1 for a layer the project does not name.
struct WbjLayConst {
  static int playerLay();      // "GamePlayer2": cars
  static int npcLay();         // "Scenes1": pedestrians
  static int wallLay();        // "Scenes3": obstacles and walls
  static int RoadCenterLay();  // "Scenes2"
  static int OtherLay();       // "Scenes4"
  // Forgets the looked-up numbers (after the names changed).
  static void Reset();
};
