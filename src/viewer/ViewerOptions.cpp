/*
 * Turns the argument list into a ViewerOptions, or into one readable error. Parse first looks for
 * a help request, then takes arguments in order: those starting with a dash go to ReadFlag, which
 * pulls their values from the same OptionReader, and the one other argument allowed is the level.
 * The reader and ReadFlag write to the same caller-owned error string, and a false result ends the
 * parse at once. The default size is chosen after the loop, because it depends on whether
 * --headless appeared anywhere on the line.
 */
#include "viewer/ViewerOptions.h"

#include <algorithm>
#include <sstream>
#include <utility>

#include "engine/runtime/ArgumentReader.h"

namespace tessera::viewer {

namespace {
// Streaming keeps numbers short in messages: -0.5 reads as "-0.5", where std::to_string would give
// "-0.500000".
template <class T>
std::string Text(T value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// The viewer's reading of its line: a value is whatever follows its flag, so a negative
// number reads as one.
class OptionReader {
public:
    // The error string is held by reference and must outlive the reader.
    OptionReader(const std::vector<std::string>& arguments, std::string& error)
        : arguments_(arguments), error_(error) {}

    bool Done() const { return arguments_.Done(); }
    std::string Take() { return arguments_.Take(); }

    // On failure the error is set and value is left as it was.
    bool TakeText(const std::string& flag, std::string& value) {
        std::optional<std::string> taken = arguments_.TakeValue();
        if (!taken) {
            error_ = flag + " needs a value";
            return false;
        }
        value = std::move(*taken);
        return true;
    }
    template <class T>
    bool TakeNumber(const std::string& flag, T& value) {
        std::string text;
        if (!TakeText(flag, text)) {
            return false;
        }
        // The text is converted before value is touched, so "abc" leaves the old number in place
        // and is quoted in the message.
        const std::optional<T> number = ArgumentReader::Number<T>(text);
        if (!number) {
            error_ = flag + " expects a number, not \"" + text + "\"";
            return false;
        }
        value = *number;
        return true;
    }
    // A number of at least `least`.
    template <class T>
    bool TakeAtLeast(const std::string& flag, T least, const char* what, T& value) {
        // The number lands in value before it is compared with the limit, so a refused one stays
        // there. Callers must not use the target after false; Parse drops the whole ViewerOptions.
        if (!TakeNumber(flag, value)) {
            return false;
        }
        if (value < least) {
            error_ = flag + " expects " + what + ", not " + Text(value);
            return false;
        }
        return true;
    }

private:
    ArgumentReader arguments_;
    std::string& error_;
};

// Handles one flag that has already been taken, along with the values it needs. A repeated flag
// overwrites its earlier value, so the last one on the line counts.
bool ReadFlag(const std::string& flag, OptionReader& reader, ViewerOptions& options,
              std::string& error) {
    if (flag == "--headless") {
        std::string file;
        if (!reader.TakeText(flag, file)) {
            return false;
        }
        options.headlessOutput = file;
        return true;
    }
    if (flag == "--zoom") {
        float zoom = 0;
        if (!reader.TakeNumber(flag, zoom)) {
            return false;
        }
        // A negative zoom is read as a number first, so "--zoom -2" gets this message and not one
        // about a missing value.
        if (zoom <= 0) {
            error = "--zoom expects a zoom above 0, not " + Text(zoom);
            return false;
        }
        options.zoom = zoom;
        return true;
    }
    if (flag == "--center") {
        // Both coordinates go into a local first, so options.center is set only when X and Y were
        // both read.
        Vector2 center;
        if (!reader.TakeNumber(flag, center.x) || !reader.TakeNumber(flag, center.y)) {
            return false;
        }
        options.center = center;
        return true;
    }
    if (flag == "--size") {
        // The && stops at a bad width, so its message is not replaced by one about the height.
        return reader.TakeAtLeast(flag, 1, "a size of at least 1", options.width) &&
               reader.TakeAtLeast(flag, 1, "a size of at least 1", options.height);
    }
    if (flag == "--frames") {
        return reader.TakeAtLeast(flag, 0, "a count of 0 or more", options.frames);
    }
    if (flag == "--select") {
        // Only the lower limit can be checked here, since the level and its palette are not open
        // yet.
        return reader.TakeAtLeast(flag, 1, "a palette number of 1 or more", options.selectedNumber);
    }
    if (flag == "--resources") {
        std::string root;
        if (!reader.TakeText(flag, root)) {
            return false;
        }
        options.resourcesRoot = root;
        return true;
    }
    if (flag == "--fill-all") {
        options.fillAll = true;
        return true;
    }
    // Reached by anything else that starts with a dash, a lone "-" included.
    error = "unknown option " + flag;
    return false;
}
}  // namespace

std::optional<ViewerOptions> ViewerOptions::Parse(const std::vector<std::string>& arguments,
                                                  const std::filesystem::path& defaultResources,
                                                  std::string& error) {
    ViewerOptions options;
    // Set before the loop so that --resources can replace it.
    options.resourcesRoot = defaultResources;
    OptionReader reader(arguments, error);
    // Asking for help wins over whatever else the line holds, right or wrong.
    if (std::find_if(arguments.begin(), arguments.end(), [](const std::string& argument) {
            return argument == "--help" || argument == "-h";
        }) != arguments.end()) {
        // Returned before the level check, so help needs no level; the width and height are still
        // 0 here.
        options.help = true;
        return options;
    }
    while (!reader.Done()) {
        const std::string argument = reader.Take();
        // Values such as the -5 in "--center -5 10" do not get this far as arguments, because
        // ReadFlag has already taken them.
        if (argument.starts_with("-")) {
            if (!ReadFlag(argument, reader, options, error)) {
                return std::nullopt;
            }
        } else if (options.level.empty()) {
            options.level = argument;
        } else {
            error = "more than one level given: " + options.level + ", " + argument;
            return std::nullopt;
        }
    }
    if (options.level.empty()) {
        error = "no level given";
        return std::nullopt;
    }
    // Zero means that --size was not given, since TakeAtLeast refuses anything below 1.
    if (options.width == 0 || options.height == 0) {
        const bool headless = options.headlessOutput.has_value();
        options.width = headless ? kHeadlessWidth : kWindowWidth;
        options.height = headless ? kHeadlessHeight : kWindowHeight;
    }
    return options;
}

// Kept by hand beside ReadFlag: a new flag there needs its line here.
const char* ViewerOptions::Usage() {
    return "usage: tessera_viewer LEVEL [options]\n"
           "       tessera_viewer --help | -h\n"
           "  LEVEL               a picture id (glass07), a level resource path\n"
           "                      (Pictures/glass07) or a level .txt or .bytes file\n"
           "  --headless OUT.png  render one image instead of opening a window\n"
           "  --size W H          window size in points (540 960) or image size in pixels\n"
           "                      (1080 1920)\n"
           "  --zoom Z            zoom, 1 shows the whole picture\n"
           "  --center X Y        picture pixel to show in the middle (from the lower left)\n"
           "  --select N          palette number to select (1 is the first colour)\n"
           "  --fill-all          colour every region, to see the finished picture\n"
           "  --resources DIR     resources folder of the shipped pictures\n"
           "  --frames N          close the window after N frames\n"
           "keys in the window: Left/Right select a colour, Space colours every region of the\n"
           "selected colour, Return colours everything, Backspace clears the colouring.\n"
           "Mouse: drag to pan, wheel to zoom, click a palette entry to select it.\n";
}

}  // namespace tessera::viewer
