/*
 * Maps each channel to a fixed label; a value outside the enum, such as a cast integer, gives
 * "Unknown".
 */
#include "engine/audio/audio_device.h"

namespace engine {

std::string_view AudioChannelName(AudioChannel channel) {
    switch (channel) {
        case AudioChannel::Music: return "Music";
        case AudioChannel::Sfx: return "Sfx";
        case AudioChannel::Ui: return "Ui";
        case AudioChannel::Extra: return "Extra";
    }
    return "Unknown";
}

}  // namespace engine
