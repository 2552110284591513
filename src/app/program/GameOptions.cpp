#include "app/program/GameOptions.h"

#include <charconv>

namespace tessera {

namespace {
// The arguments one by one, with "--flag=value" taken apart into the flag and its value.
class ArgumentReader {
public:
    ArgumentReader(const std::vector<std::string>& arguments, std::string& error)
        : arguments_(arguments), error_(error) {}

    bool Done() const { return !attached_ && next_ >= arguments_.size(); }

    std::string TakeFlag() {
        std::string argument = arguments_[next_++];
        const std::size_t equals = argument.find('=');
        if (argument.starts_with("--") && equals != std::string::npos) {
            attached_ = argument.substr(equals + 1);
            argument.resize(equals);
        }
        return argument;
    }

    bool TakeText(const std::string& flag, std::string& value) {
        if (attached_) {
            value = *attached_;
            attached_.reset();
        } else if (next_ < arguments_.size() && !arguments_[next_].starts_with("--")) {
            value = arguments_[next_++];
        } else {
            error_ = flag + " needs a value";
            return false;
        }
        if (value.empty()) {
            error_ = flag + " needs a value, not an empty one";
            return false;
        }
        return true;
    }

    bool TakeSize(const std::string& flag, int& value) {
        std::string text;
        if (!TakeText(flag, text)) {
            return false;
        }
        const char* end = text.data() + text.size();
        const auto result = std::from_chars(text.data(), end, value);
        if (result.ec != std::errc() || result.ptr != end || value < 1 ||
            value > GameOptions::kLargestSize) {
            error_ = flag + " expects a whole number from 1 to " +
                     std::to_string(GameOptions::kLargestSize) + ", not \"" + text + "\"";
            return false;
        }
        return true;
    }

    // "WxH", as in 800x600.
    bool TakeWindowSize(const std::string& flag, int& width, int& height) {
        std::string text;
        if (!TakeText(flag, text)) {
            return false;
        }
        const char* end = text.data() + text.size();
        const auto first = std::from_chars(text.data(), end, width);
        const bool split = first.ec == std::errc() && first.ptr != end && *first.ptr == 'x';
        const auto second = split ? std::from_chars(first.ptr + 1, end, height)
                                  : std::from_chars_result{end, std::errc::invalid_argument};
        if (second.ec != std::errc() || second.ptr != end || width < 1 || height < 1 ||
            width > GameOptions::kLargestSize || height > GameOptions::kLargestSize) {
            error_ = flag + " expects WIDTHxHEIGHT in points, each from 1 to " +
                     std::to_string(GameOptions::kLargestSize) + ", not \"" + text + "\"";
            return false;
        }
        return true;
    }

    // A flag without a value must not be given one with "=".
    bool NoValue(const std::string& flag) {
        if (attached_) {
            error_ = flag + " takes no value";
            return false;
        }
        return true;
    }

private:
    const std::vector<std::string>& arguments_;
    std::string& error_;
    std::size_t next_ = 0;
    std::optional<std::string> attached_;
};

bool ReadPath(ArgumentReader& reader, const std::string& flag,
              std::optional<std::filesystem::path>& field) {
    std::string text;
    if (!reader.TakeText(flag, text)) {
        return false;
    }
    field = text;
    return true;
}

bool ReadFlag(const std::string& flag, ArgumentReader& reader, GameOptions& options,
              std::string& error) {
    if (flag == "--help" || flag == "-h") {
        options.help = true;
        return reader.NoValue(flag);
    }
    if (flag == "--version") {
        options.version = true;
        return reader.NoValue(flag);
    }
    if (flag == "--debug-console") {
        options.debugConsole = true;
        return reader.NoValue(flag);
    }
    if (flag == "--data-dir") {
        return ReadPath(reader, flag, options.dataDir);
    }
    if (flag == "--headless") {
        return ReadPath(reader, flag, options.headlessOutput);
    }
    if (flag == "--open") {
        std::string picture;
        if (!reader.TakeText(flag, picture)) {
            return false;
        }
        options.open = picture;
        return true;
    }
    if (flag == "--size") {
        options.sizeGiven = true;
        return reader.TakeSize(flag, options.width) && reader.TakeSize(flag, options.height);
    }
    if (flag == "--fullscreen") {
        options.fullscreen = true;
        return reader.NoValue(flag);
    }
    if (flag == "--windowed") {
        options.fullscreen = false;
        options.sizeGiven = true;
        return reader.TakeWindowSize(flag, options.width, options.height);
    }
    error =
        flag.starts_with("-") ? "unknown option " + flag : "unexpected argument \"" + flag + "\"";
    return false;
}
}  // namespace

std::optional<GameOptions> GameOptions::Parse(const std::vector<std::string>& arguments,
                                              std::string& error) {
    GameOptions options;
    ArgumentReader reader(arguments, error);
    while (!reader.Done()) {
        if (!ReadFlag(reader.TakeFlag(), reader, options, error)) {
            return std::nullopt;
        }
    }
    if (options.width == 0) {
        const bool headless = options.headlessOutput.has_value();
        options.width = headless ? kHeadlessWidth : kWindowWidth;
        options.height = headless ? kHeadlessHeight : kWindowHeight;
    }
    return options;
}

WindowState GameOptions::WindowFor(const WindowState& remembered) const {
    WindowState window = remembered;
    if (sizeGiven) {
        window.width = width;
        window.height = height;
    }
    window.fullscreen = fullscreen.value_or(remembered.fullscreen);
    return window;
}

const char* GameOptions::Usage() {
    return "usage: tessera [options]\n"
           "  --data-dir DIR      keep player data in DIR (default: $TESSERA_DATA_DIR, else\n"
           "                      $XDG_DATA_HOME/tessera or ~/.local/share/tessera)\n"
           "  --open PICTURE      start on the colouring screen of PICTURE: a library id\n"
           "                      (glass07), a level resource path (Pictures/glass07) or a\n"
           "                      level .txt or .bytes file\n"
           "  --headless OUT.png  run without a window until the screen has settled, write it\n"
           "                      to OUT.png and exit\n"
           "  --size W H          window size in points (540 960) or headless image size in\n"
           "                      pixels (1080 1920)\n"
           "  --fullscreen        open in full screen for this run\n"
           "  --windowed WxH      open in a window of W x H points for this run (800x600)\n"
           "  --debug-console     open the debug console (logs and ads) over the game;\n"
           "                      Escape or F12 closes it, F12 opens it again\n"
           "  --version           print the version and exit\n"
           "  -h, --help          show this help\n"
           "The window opens as it was left (size, place, full screen) unless --size,\n"
           "--fullscreen or --windowed choose otherwise for the run.\n"
           "In the window: Escape goes back, closes a popup, or quits from the home screen;\n"
           "F11 toggles full screen. Colouring: + and - (or Ctrl and the wheel) zoom, the wheel\n"
           "zooms about the cursor, the arrows or a right or middle drag pan, [ ] and 1-9\n"
           "choose the colour, H uses a hint, Space toggles paint mode (drag to colour).\n";
}

}  // namespace tessera
