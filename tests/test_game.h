// The screens' tests call the shared headless game a TestGame.
#pragma once

#include "headless_game.h"

namespace tumbrix {

using TestGame = testing::HeadlessGame;

}  // namespace tumbrix
