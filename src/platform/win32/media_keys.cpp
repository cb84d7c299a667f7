#include "platform/win32/media_keys.h"

#include <windows.h>

namespace hubora {

KeyTaps keyTapsOf(MediaKey key) {
    switch (key) {
    case MediaKey::PlayPause:
        return {VK_MEDIA_PLAY_PAUSE, 1};
    case MediaKey::Next:
        return {VK_MEDIA_NEXT_TRACK, 1};
    case MediaKey::Previous:
        return {VK_MEDIA_PREV_TRACK, 1};
    case MediaKey::Stop:
        return {VK_MEDIA_STOP, 1};
    case MediaKey::VolumeUp:
        return {VK_VOLUME_UP, 2};
    case MediaKey::VolumeDown:
        return {VK_VOLUME_DOWN, 2};
    case MediaKey::Mute:
        return {VK_VOLUME_MUTE, 1};
    }
    return {};
}

} // namespace hubora
