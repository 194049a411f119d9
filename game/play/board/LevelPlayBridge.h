#pragma once
// The running level as the item system sees it: the props' and revive's entry points.
#include <memory>

class GameManager;
class ILevelPlayService;

std::unique_ptr<ILevelPlayService> MakeLevelPlayService(GameManager& owner);
