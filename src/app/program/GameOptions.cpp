/*
 * Turns the command line into a GameOptions and lays the result over the remembered window. Parse
 * takes one flag at a time and hands it to ReadFlag, which stores the choice and pulls the values
 * it needs through OptionReader. All three write to the same error string, and the first failure
 * ends the parse with no options at all. Size defaults are filled in only after the last flag,
 * since they depend on whether a headless run was asked for.
 */
#include "app/program/GameOptions.h"

#include <utility>

#include "engine/runtime/ArgumentReader.h"

namespace tessera {

namespace {
// The game's reading of its line: a value follows its flag or comes after "=", is never empty
// and never looks like the next flag.
class OptionReader {
public:
    // Keeps a reference to the caller's error string, so that string must outlive the reader.
    OptionReader(const std::vector<std::string>& arguments, std::string& error)
        : arguments_(arguments, {.attachedValues = true, .valueMayStartWithDashes = false}),
          error_(error) {}

    bool Done() const { return arguments_.Done(); }
    std::string TakeFlag() { return arguments_.Take(); }

    // Tells a missing value from an empty one: "--open" at the end of the line fails in the first
    // check, "--open=" in the second. The output is overwritten before the check for emptiness, so
    // it means something only when the result is true.
    bool TakeText(const std::string& flag, std::string& value) {
        std::optional<std::string> taken = arguments_.TakeValue();
        if (!taken) {
            error_ = flag + " needs a value";
            return false;
        }
        value = std::move(*taken);
        if (value.empty()) {
            error_ = flag + " needs a value, not an empty one";
            return false;
        }
        return true;
    }

    // The output changes only on success. Both ends of the range count: 1 and 8192 pass, 0 and
    // 8193 are refused with the text quoted in the error.
    bool TakeSize(const std::string& flag, int& value) {
        std::string text;
        if (!TakeText(flag, text)) {
            return false;
        }
        const std::optional<int> size = ArgumentReader::Number<int>(text);
        if (!size || !InRange(*size)) {
            error_ = flag + " expects a whole number from 1 to " +
                     std::to_string(GameOptions::kLargestSize) + ", not \"" + text + "\"";
            return false;
        }
        value = *size;
        return true;
    }

    // "WxH", as in 800x600.
    bool TakeWindowSize(const std::string& flag, int& width, int& height) {
        std::string text;
        if (!TakeText(flag, text)) {
            return false;
        }
        // For "800x600" the x is at 3, so the parts are "800" and "600". Only the first x splits
        // the text.
        const std::size_t by = text.find('x');
        const std::optional<int> across = by == std::string::npos
                                              ? std::nullopt
                                              : ArgumentReader::Number<int>(text.substr(0, by));
        // Read only when the width was, so a text without an x never gets as far as the second
        // substr. A missing height thus stands for every parsing failure, and testing it first in
        // the condition below makes it valid to read both numbers after it.
        const std::optional<int> down =
            across ? ArgumentReader::Number<int>(text.substr(by + 1)) : std::nullopt;
        if (!down || !InRange(*across) || !InRange(*down)) {
            error_ = flag + " expects WIDTHxHEIGHT in points, each from 1 to " +
                     std::to_string(GameOptions::kLargestSize) + ", not \"" + text + "\"";
            return false;
        }
        width = *across;
        height = *down;
        return true;
    }

    // A flag without a value must not be given one with "=".
    bool NoValue(const std::string& flag) {
        if (arguments_.HasAttachedValue()) {
            error_ = flag + " takes no value";
            return false;
        }
        return true;
    }

private:
    // Keeps 0 out of the accepted sizes, which lets Parse use a width of 0 to mean that no size
    // was given.
    static bool InRange(int size) { return size >= 1 && size <= GameOptions::kLargestSize; }

    ArgumentReader arguments_;
    std::string& error_;
};

// The field is set only once a value has been read. When a flag is repeated, the later path
// replaces the earlier one.
bool ReadPath(OptionReader& reader, const std::string& flag,
              std::optional<std::filesystem::path>& field) {
    std::string text;
    if (!reader.TakeText(flag, text)) {
        return false;
    }
    field = text;
    return true;
}

// Returns true when the flag and its values have been used up, and false once the error has been
// written. A new flag needs a branch here and a line in Usage.
bool ReadFlag(const std::string& flag, OptionReader& reader, GameOptions& options,
              std::string& error) {
    if (flag == "--help" || flag == "-h") {
        // Set before the check for an unwanted value, which does no harm: if "--help=yes" fails,
        // Parse drops the whole options object.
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
        // Two separate values, width first, as in "--size 540 960". If the width is refused, the
        // height is not read and the error about the width stands.
        return reader.TakeSize(flag, options.width) && reader.TakeSize(flag, options.height);
    }
    if (flag == "--fullscreen") {
        options.fullscreen = true;
        return reader.NoValue(flag);
    }
    if (flag == "--windowed") {
        // Shares its field with --fullscreen, so the later flag wins. "--windowed 800x600
        // --fullscreen" ends in full screen but still carries the 800 x 600 size.
        options.fullscreen = false;
        options.sizeGiven = true;
        return reader.TakeWindowSize(flag, options.width, options.height);
    }
    // A bare word gets its own message, for example a picture id typed without --open before it.
    error =
        flag.starts_with("-") ? "unknown option " + flag : "unexpected argument \"" + flag + "\"";
    return false;
}
}  // namespace

std::optional<GameOptions> GameOptions::Parse(const std::vector<std::string>& arguments,
                                              std::string& error) {
    GameOptions options;
    OptionReader reader(arguments, error);
    while (!reader.Done()) {
        if (!ReadFlag(reader.TakeFlag(), reader, options, error)) {
            return std::nullopt;
        }
    }
    // Width and height are either both set or both 0 here, as a half-read size has already ended
    // the parse. Waiting until now also lets --headless come anywhere on the line. sizeGiven stays
    // false, which marks these numbers as defaults.
    if (options.width == 0) {
        const bool headless = options.headlessOutput.has_value();
        options.width = headless ? kHeadlessWidth : kWindowWidth;
        options.height = headless ? kHeadlessHeight : kWindowHeight;
    }
    return options;
}

// Copies the size only when it was given, so the 540 x 960 default does not replace a remembered
// size. With 700 x 900 remembered in full screen, "--windowed 800x600" gives an 800 x 600 window,
// while "--fullscreen" alone keeps 700 x 900. Everything else stays as remembered.
WindowState GameOptions::WindowFor(const WindowState& remembered) const {
    WindowState window = remembered;
    if (sizeGiven) {
        window.width = width;
        window.height = height;
    }
    window.fullscreen = fullscreen.value_or(remembered.fullscreen);
    return window;
}

// The sizes in this text are typed out, not taken from the constants, so a change to kWindowWidth
// or its neighbours has to be made here too.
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
