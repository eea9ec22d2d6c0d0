// Controller events to virtual-key codes.
#include "platform/sdl/Gamepads.h"

#include <algorithm>

#include "platform/sdl/Keys.h"

namespace platform {
namespace {

// The new direction of one stick axis (-1, 0, 1) from its old one and its value.
int StickDirection(int old, int value) {
  // Hysteresis between two thresholds: the stick becomes pushed at kStickPushed but stays pushed
  // down to kStickBack. From old 0, a value of 12000 gives 0; from old 1, the same 12000 keeps 1;
  // from old 1, 10000 gives 0.
  if (value >= Gamepads::kStickPushed) return 1;
  if (value <= -Gamepads::kStickPushed) return -1;
  if (old > 0 && value >= Gamepads::kStickBack) return 1;
  if (old < 0 && value <= -Gamepads::kStickBack) return -1;
  return 0;
}

}  // namespace

Gamepads::~Gamepads() { CloseAll(); }

void Gamepads::CloseAll() {
  // A second call finds the list empty and does nothing, so the destructor may follow an explicit
  // CloseAll.
  for (Pad& pad : pads_) SDL_GameControllerClose(pad.controller);
  pads_.clear();
}

Gamepads::Pad* Gamepads::Find(SDL_JoystickID id) {
  // Linear search by instance id. The pointer returned lasts only until pads_ next grows or
  // shrinks.
  auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == id; });
  return it == pads_.end() ? nullptr : &*it;
}

int Gamepads::KeyFor(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // For an added device, `which` is a device index, so the instance id is read back from the
      // opened controller before the duplicate check.
      SDL_GameController* controller = SDL_GameControllerOpen(e.cdevice.which);
      if (!controller) return 0;
      const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
      // A duplicate added event for one controller would open it twice; the extra open is closed
      // so that one close on removal releases it.
      if (Find(id)) {
        SDL_GameControllerClose(controller);  // already open: SDL counts the opens
      } else {
        pads_.push_back({id, controller});
      }
      return 0;
    }
    case SDL_CONTROLLERDEVICEREMOVED:
      if (Pad* pad = Find(e.cdevice.which)) {
        SDL_GameControllerClose(pad->controller);
        // The element's index is recovered from its pointer into the vector's storage.
        pads_.erase(pads_.begin() + (pad - pads_.data()));
      }
      return 0;
    case SDL_CONTROLLERBUTTONDOWN:
      switch (e.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
          return key::kUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
          return key::kDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
          return key::kLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
          return key::kRight;
        case SDL_CONTROLLER_BUTTON_START:
          return key::kPause;
        default:
          // kUnknown is nonzero, so the caller still delivers it as a key press.
          return key::kUnknown;  // any other key
      }
    case SDL_CONTROLLERAXISMOTION: {
      Pad* pad = Find(e.caxis.which);
      if (!pad) return 0;
      const bool horizontal = e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX;
      // Only the left stick's two axes map to keys; every other axis gives nothing.
      if (!horizontal && e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) return 0;
      int& direction = horizontal ? pad->stickX : pad->stickY;
      const int now = StickDirection(direction, e.caxis.value);
      // A key comes only on entering a nonzero direction. Holding gives no repeats, and a flick
      // straight from -1 to 1 counts as a new push.
      const bool pushed = now != 0 && now != direction;
      direction = now;
      if (!pushed) return 0;
      // SDL's Y axis grows downwards, so a positive value is Down.
      return horizontal ? (now > 0 ? key::kRight : key::kLeft) : (now > 0 ? key::kDown : key::kUp);
    }
    default:
      return 0;
  }
}

}  // namespace platform
