/*
 * Runs the level_builder commands: building a level from art, checking a level, painting one to a
 * PNG and building a whole library. Run looks the command up in a table, parses the remaining
 * arguments against the options listed there and hands them to the handler, whose return value
 * becomes its own. Helpers that read options report trouble through an error text and a false
 * result, which the handlers turn into a message and a status. Results go to the output stream,
 * including the problems that Inspect lists, while failure messages go to the error stream.
 */
#include "level_builder/LevelBuilderCli.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>

#include "builder/LevelBuilder.h"
#include "builder/QualityGate.h"
#include "create/OwnPictureBuild.h"
#include "level_builder/ArtLoader.h"
#include "level_builder/CommandLine.h"
#include "level_builder/FidelityMeter.h"
#include "level_builder/LevelFiles.h"
#include "level_builder/LevelPainter.h"
#include "level_builder/LevelReader.h"
#include "level_builder/LibraryBuilder.h"
#include "level_builder/PictureBuild.h"

namespace tessera {
namespace {

// Status 1 means the command was understood but did not succeed, such as art that can't be built
// or a level that fails a check. Status 2 means the command line itself was wrong. Callers can
// tell the two apart, so a new error path should pick between Fail and Misuse accordingly.
constexpr int kFailure = 1;
constexpr int kUsage = 2;

// This text is separate from the option tables in Run, so a new option has to be added in both
// places.
constexpr const char* kUsageText =
    "usage: level_builder <command> ...   (--help or -h: this text)\n"
    "  build ART [--out DIR] [--id ID] [--path RESOURCES_PATH] [--size PIXELS]\n"
    "            [--min-area PIXELS] [--palette auto|fills|photo] [--colors K]\n"
    "            [--facets PANES [--seed N]] [--shading]\n"
    "            [--openmoji DIR] [--openclipart DIR]\n"
    "  build IMAGE --regions small|medium|large [--colors K] [--out DIR] [--id ID]\n"
    "            [--path RESOURCES_PATH]   (a PNG or JPEG as the Create tab builds it)\n"
    "  inspect LEVEL [--quality] [--art ART [--min-area PIXELS] [--palette auto|fills|photo]\n"
    "                [--colors K] [--facets PANES [--seed N]] [--shading] [--openmoji DIR]\n"
    "                [--openclipart DIR]]\n"
    "  render LEVEL --out FILE.png [--style blank|colored|numbered] [--scale S]\n"
    "  library [--manifest FILE] [--out DIR] [--jobs N] [--contact-sheet FILE.png]\n"
    "ART is an SVG, PNG or JPEG file, openmoji:HEX, openclipart:PATH or generator:NAME?k=v&...\n"
    "LEVEL is a level file (.txt) or a level bytes file.\n";

// Ties each kind of failure to its exit status, so a handler can end with a single return of Fail
// or Misuse. It keeps references to the streams, which therefore have to outlive it.
class Command {
public:
    Command(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

    int Fail(const std::string& message) const {
        err_ << "level_builder: " << message << "\n";
        return kFailure;
    }
    int Misuse(const std::string& message) const {
        err_ << "level_builder: " << message << "\n" << kUsageText;
        return kUsage;
    }
    std::ostream& Out() const { return out_; }

private:
    std::ostream& out_;
    std::ostream& err_;
};

// Takes a share, not a percentage: 0.9876 becomes "98.8%". The rounding is for display only, as
// Inspect compares the unrounded fidelity with its limit.
std::string Percent(double share) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%", share * 100.0);
    return text;
}

// Eight characters hold the '#', six digits and the terminating zero; red 255, green 128, blue 0
// gives "#ff8000".
std::string Hex(const Rgb& c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

// Builds a default id from the art's name: the part after the first colon is cut to its file stem,
// then only letters and digits are kept, in lower case. "art/Red Fox-2.svg" gives "redfox2".
// Without a colon, find returns npos, and npos + 1 wraps to 0, so the whole text is used.
std::string IdFromArt(const std::string& art) {
    std::string stem = std::filesystem::path(art.substr(art.find(':') + 1)).stem().string();
    std::string id;
    for (const char c : stem) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            id += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    // Makes the id start with a letter: "openmoji:1F98A" gives "level1f98a". A stem without
    // letters or digits becomes plain "level", so different art can share an id unless --id is
    // given.
    if (id.empty() || !std::isalpha(static_cast<unsigned char>(id.front()))) {
        id = "level" + id;
    }
    return id;
}

ArtLoader::Locations LocationsFrom(const CommandLine& line) {
    ArtLoader::Locations locations;
    locations.openmoji = line.Get("openmoji", "tools/art/node_modules/openmoji/color/svg");
    // The fallback is the value the member already has, so the default in ArtLoader::Locations
    // stands unless --openclipart is given. The openmoji default above is instead set here,
    // relative to the working directory.
    locations.openclipart = line.Get("openclipart", locations.openclipart.string());
    return locations;
}

// Names match exactly, so "Auto" is refused. On failure `palette` keeps its earlier value.
bool ParsePalette(const std::string& text, BuildOptions::Palette& palette) {
    static const std::map<std::string, BuildOptions::Palette> names{
        {"auto", BuildOptions::Palette::Auto},
        {"fills", BuildOptions::Palette::Fills},
        {"photo", BuildOptions::Palette::Photo}};
    const auto it = names.find(text);
    if (it == names.end()) {
        return false;
    }
    palette = it->second;
    return true;
}

// The options that decide how art becomes a level, shared by build and by inspect's check
// against the art.
bool ReadBuildOptions(const CommandLine& line, BuildOptions& options, std::string& error) {
    // The seed is read as a signed int so that a negative one can be refused below. Converted to
    // 64 bits unchecked, -1 would become a huge seed.
    int facetSeed = 1;
    // The chain stops at the first option that can't be read, so a later one can't replace its
    // error text.
    if (!line.GetInt("min-area", 0, options.minRegionArea, error) ||
        !line.GetInt("colors", 24, options.photoColors, error) ||
        !line.GetInt("facets", 0, options.facets, error) ||
        !line.GetInt("seed", 1, facetSeed, error)) {
        return false;
    }
    // Zero has to pass for facets, since it is the value used when --facets is not given.
    if (options.facets < 0 || options.facets > 10000 || facetSeed < 0) {
        error = "--facets must be between 0 and 10000 and --seed not negative";
        return false;
    }
    options.facetSeed = static_cast<std::uint64_t>(facetSeed);
    // The range applies whatever the palette, so --palette fills --colors 1 is refused too.
    if (options.photoColors < 2 || options.photoColors > 64) {
        error = "--colors must be between 2 and 64";
        return false;
    }
    if (!ParsePalette(line.Get("palette", "auto"), options.palette)) {
        error = "--palette must be auto, fills or photo";
        return false;
    }
    options.shading = line.Has("shading");
    return true;
}

void PrintReport(std::ostream& out, const Level& level, const LevelValidator::Report& report) {
    out << "size: " << level.width << " x " << level.height << "\n";
    out << "palette: " << level.colors.size() << " colours";
    for (const Rgb& color : level.colors) {
        out << " " << Hex(color);
    }
    out << "\n";
    out << "regions: " << report.colorableRegions << " colourable, " << report.blankRegions
        << " blank\n";
    out << "vertices: " << report.vertices << ", triangles: " << report.triangles << "\n";
    // A negative id marks that there is no smallest region to name, so the line is left out.
    if (report.smallest.id >= 0) {
        char text[160];
        std::snprintf(
            text, sizeof text, "smallest region: %d (%.1f px), largest region: %d (%.1f px)\n",
            report.smallest.id, report.smallest.area, report.largest.id, report.largest.area);
        out << text;
    }
}

bool ParseRegionSize(const std::string& text, OwnPictureDetail::RegionSize& size) {
    static const std::map<std::string, OwnPictureDetail::RegionSize> names{
        {"small", OwnPictureDetail::RegionSize::Small},
        {"medium", OwnPictureDetail::RegionSize::Medium},
        {"large", OwnPictureDetail::RegionSize::Large}};
    const auto it = names.find(text);
    if (it == names.end()) {
        return false;
    }
    size = it->second;
    return true;
}

// The Create tab's settings decide everything else, so options that would make the build differ
// from the tab's are refused rather than ignored.
bool ReadCreateDetail(const CommandLine& line, OwnPictureDetail& detail, std::string& error) {
    // Only the presence of an option counts, not its value, so even --size 1024, the ordinary
    // default, is refused here.
    for (const char* option : {"size", "min-area", "palette", "facets", "seed", "shading"}) {
        if (line.Has(option)) {
            error = std::string("--regions builds as the Create tab does and takes no --") + option;
            return false;
        }
    }
    if (!ParseRegionSize(line.Get("regions", ""), detail.regionSize)) {
        error = "--regions must be small, medium or large";
        return false;
    }
    // The fallback comes from a fresh OwnPictureDetail, so without --colors the build uses that
    // type's own default and not the 24 of ReadBuildOptions.
    if (!line.GetInt("colors", OwnPictureDetail{}.colors, detail.colors, error)) {
        return false;
    }
    if (detail.colors < OwnPictureDetail::kMinColors ||
        detail.colors > OwnPictureDetail::kMaxColors) {
        error = "--colors must be between " + std::to_string(OwnPictureDetail::kMinColors) +
                " and " + std::to_string(OwnPictureDetail::kMaxColors) + " with --regions";
        return false;
    }
    return true;
}

// Handles build when --regions is given, using OwnPictureBuild in place of PictureBuild. It relies
// on Build having checked that there is exactly one positional argument and having settled the id.
// Unlike the ordinary build it reports no fidelity.
int BuildAsCreate(const Command& command, const CommandLine& line, const std::string& id) {
    std::string error;
    OwnPictureDetail detail;
    if (!ReadCreateDetail(line, detail, error)) {
        return command.Misuse(error);
    }
    const std::string image = line.Positional()[0];
    const OwnPictureBuild::Result built = OwnPictureBuild::Run(image, detail);
    if (!built.Succeeded()) {
        return command.Fail(image + ": " + built.error);
    }
    const std::filesystem::path root = line.Get("out", ".");
    // The default matches the one in Build, so an id of "redfox2" goes to "Pictures/redfox2"
    // either way.
    const std::string path = line.Get("path", "Pictures/" + id);
    if (!LevelFiles::Write(root, id, path, built.bytes, error)) {
        return command.Fail(error);
    }
    command.Out() << "built " << id << ": " << built.width << " x " << built.height << ", "
                  << built.colors << " colours, " << built.colorableRegions << " regions\n"
                  << "wrote " << LevelFiles::LevelFilePath(root, id, path).string() << " and "
                  << LevelFiles::BytesFilePath(root, path).string() << "\n";
    return 0;
}

int Build(const Command& command, const CommandLine& line) {
    std::string error;
    // This check comes first because both kinds of build read the first positional argument
    // without looking at the count again.
    if (line.Positional().size() != 1) {
        return command.Misuse("build takes one piece of art");
    }
    if (line.Has("regions")) {
        return BuildAsCreate(command, line, line.Get("id", IdFromArt(line.Positional()[0])));
    }
    PictureBuild::Request request;
    request.art = line.Positional()[0];
    request.locations = LocationsFrom(line);
    // Options are read before the art is touched, so a mistyped value is reported without waiting
    // for a build.
    if (!line.GetInt("size", 1024, request.options.longSide, error) ||
        !ReadBuildOptions(line, request.options, error)) {
        return command.Misuse(error);
    }
    const std::string id = line.Get("id", IdFromArt(request.art));
    const std::string path = line.Get("path", "Pictures/" + id);
    const PictureBuild::Outcome outcome = PictureBuild::Run(request);
    if (!outcome.Succeeded()) {
        return command.Fail(request.art + ": " + outcome.Failure());
    }
    const std::filesystem::path root = line.Get("out", ".");
    // Writing waits until the build has succeeded, so art that fails to build never gets as far as
    // LevelFiles::Write.
    if (!LevelFiles::Write(root, id, path, outcome.bytes, error)) {
        return command.Fail(error);
    }
    char text[256];
    std::snprintf(text, sizeof text,
                  "built %s: %d x %d, %d colours, %d regions (%d blank), %ld triangles, "
                  "fidelity %s, %.2f s%s\n",
                  id.c_str(), outcome.width, outcome.height, outcome.colors,
                  outcome.report.colorableRegions, outcome.report.blankRegions,
                  outcome.report.triangles, Percent(outcome.fidelity).c_str(), outcome.seconds,
                  outcome.photographic ? " (photo)" : "");
    command.Out() << text << "wrote " << LevelFiles::LevelFilePath(root, id, path).string()
                  << " and " << LevelFiles::BytesFilePath(root, path).string() << "\n";
    return 0;
}

// Collects problems from the validator, the quality gate and, with --art, the comparison with the
// art into one report, so a single run can list them together. A level or art that can't be loaded
// and bad options end the command at once, without that list.
int Inspect(const Command& command, const CommandLine& line) {
    if (line.Positional().size() != 1) {
        return command.Misuse("inspect takes one level");
    }
    std::string error;
    LevelReader::Loaded loaded;
    if (!LevelReader::ReadFile(line.Positional()[0], loaded, error)) {
        return command.Fail(error);
    }
    LevelValidator::Report report =
        LevelValidator::Inspect(loaded.level, loaded.fileBytes, loaded.parsedBytes);
    PrintReport(command.Out(), loaded.level, report);
    // Only a level whose meshes hold together can be drawn to be measured.
    if (report.Passed()) {
        // The measures are printed only with --quality, but the problems found in them count
        // against the level either way.
        const QualityGate::Measures quality = QualityGate::Measure(loaded.level);
        if (line.Has("quality")) {
            command.Out() << QualityGate::Describe(quality);
        }
        for (std::string& problem : QualityGate::Problems(quality)) {
            report.problems.push_back(std::move(problem));
        }
    }
    if (line.Has("art")) {
        BuildOptions options;
        // The art is loaded at the level's own long side, so a 1024 x 768 level asks for 1024.
        // FidelityMeter returns 0 when the sizes differ, which is why inspect takes its size from
        // the level and has no --size option.
        options.longSide = std::max(loaded.level.width, loaded.level.height);
        if (!ReadBuildOptions(line, options, error)) {
            return command.Misuse(error);
        }
        options.strokesAreLines = ArtLoader::IsRasterFile(line.Get("art", ""));
        RgbImage art;
        if (!PictureBuild::LoadArt(line.Get("art", ""), LocationsFrom(line), options, art, error)) {
            return command.Fail(error);
        }
        // The level is passed along with the art because Measure compares colour indices, which
        // mean something only within this level's palette.
        const double fidelity = FidelityMeter::Measure(
            loaded.level, LevelBuilder::ExpectedFromArt(art, options, loaded.level));
        command.Out() << "fidelity: " << Percent(fidelity) << "\n";
        // A fidelity exactly at the limit passes.
        if (fidelity < PictureBuild::kMinFidelity) {
            report.problems.push_back("fidelity " + Percent(fidelity) + " is below " +
                                      Percent(PictureBuild::kMinFidelity));
        }
    }
    // Passed is asked again here because the quality and fidelity checks may have added problems
    // since the first time. The problems go to the output stream, and their number to the error
    // stream with status 1.
    if (!report.Passed()) {
        for (const std::string& problem : report.problems) {
            command.Out() << "problem: " << problem << "\n";
        }
        return command.Fail(line.Positional()[0] + " failed " +
                            std::to_string(report.problems.size()) + " check(s)");
    }
    command.Out() << "all checks passed\n";
    return 0;
}

int Render(const Command& command, const CommandLine& line) {
    // Here --out names the PNG itself and has no default, whereas build takes a directory there
    // and falls back to the current one.
    if (line.Positional().size() != 1 || !line.Has("out")) {
        return command.Misuse("render takes one level and --out FILE.png");
    }
    static const std::map<std::string, LevelPainter::Style> styles{
        {"blank", LevelPainter::Style::Blank},
        {"colored", LevelPainter::Style::Colored},
        {"numbered", LevelPainter::Style::Numbered}};
    const auto style = styles.find(line.Get("style", "numbered"));
    if (style == styles.end()) {
        return command.Misuse("--style must be blank, colored or numbered");
    }
    std::string error;
    double scale = 1;
    if (!line.GetDouble("scale", 1.0, scale, error) || scale <= 0) {
        // An empty error means the number could be read but is zero or negative, so the message is
        // supplied here.
        return command.Misuse(error.empty() ? "--scale must be positive" : error);
    }
    LevelReader::Loaded loaded;
    if (!LevelReader::ReadFile(line.Positional()[0], loaded, error)) {
        return command.Fail(error);
    }
    const LevelValidator::Report report =
        LevelValidator::Inspect(loaded.level, loaded.fileBytes, loaded.parsedBytes);
    // The level is validated before it is painted, and only the first problem is shown; inspect
    // gives the full list. The quality gate is not consulted, so a level that fails only there can
    // still be rendered.
    if (!report.Passed()) {
        return command.Fail(line.Positional()[0] +
                            " is not a valid level: " + report.problems.front());
    }
    if (!LevelPainter::SavePng(loaded.level, style->second, scale, line.Get("out", ""), error)) {
        return command.Fail(error);
    }
    command.Out() << "wrote " << line.Get("out", "") << "\n";
    return 0;
}

// Every setting comes from an option with a default, so the command runs without arguments. The
// default paths are relative, so they depend on the working directory.
int Library(const Command& command, const CommandLine& line) {
    if (!line.Positional().empty()) {
        return command.Misuse("library takes no positional arguments");
    }
    std::string error;
    LibraryBuilder::Options options;
    if (!line.GetInt("jobs", 0, options.jobs, error)) {
        return command.Misuse(error);
    }
    options.resourceRoot = line.Get("out", "assets/resources");
    options.contactSheet = line.Get("contact-sheet", "");
    LibraryManifest manifest;
    if (!LibraryManifest::Load(line.Get("manifest", "tools/art/manifest.json"), manifest, error)) {
        return command.Fail(error);
    }
    // Build answers only with success or failure, and it is given the output stream for whatever
    // it has to say about the run.
    if (!LibraryBuilder::Build(manifest, options, command.Out())) {
        return command.Fail("the library build failed");
    }
    return 0;
}

}  // namespace

// Expects the arguments without the program's name, so args[0] is the command. The empty check
// therefore has to come before that element is used.
int LevelBuilderCli::Run(const std::vector<std::string>& args, std::ostream& out,
                         std::ostream& err) {
    const Command command(out, err);
    if (args.empty()) {
        return command.Misuse("no command given");
    }
    // Help is looked for among all arguments, before the command is looked up or parsed. So
    // "render --help" prints the usage and returns 0, although the level and --out that render
    // demands are absent.
    if (std::find_if(args.begin(), args.end(), [](const std::string& arg) {
            return arg == "--help" || arg == "-h";
        }) != args.end()) {
        out << kUsageText;
        return 0;
    }
    using Handler = std::function<int(const Command&, const CommandLine&)>;
    // Pairs each command with the options that take a value, named without their dashes, and with
    // its handler. An option that a handler reads has to be listed here, or among the flags below,
    // for the parser to be told about it.
    static const std::map<std::string, std::pair<std::set<std::string>, Handler>> commands{
        {"build",
         {{"out", "id", "path", "size", "min-area", "palette", "colors", "facets", "seed",
           "openmoji", "openclipart", "regions"},
          Build}},
        {"inspect",
         {{"art", "min-area", "palette", "colors", "facets", "seed", "openmoji", "openclipart"},
          Inspect}},
        {"render", {{"out", "style", "scale"}, Render}},
        {"library", {{"manifest", "out", "jobs", "contact-sheet"}, Library}},
    };
    const auto found = commands.find(args[0]);
    if (found == commands.end()) {
        return command.Misuse("unknown command '" + args[0] + "'");
    }
    // Options that stand alone without a value are kept apart from those above, so the parser can
    // treat the two kinds differently.
    static const std::map<std::string, std::set<std::string>> flags{
        {"build", {"shading"}}, {"inspect", {"quality", "shading"}}};
    const auto commandFlags = flags.find(args[0]);
    CommandLine line;
    std::string error;
    // The command name is left out of what is parsed, so the positional arguments start with the
    // art or level. Render and library have no entry among the flags and pass an empty set.
    if (!CommandLine::Parse(
            {args.begin() + 1, args.end()}, found->second.first, line, error,
            commandFlags == flags.end() ? std::set<std::string>{} : commandFlags->second)) {
        return command.Misuse(error);
    }
    return found->second.second(command, line);
}

}  // namespace tessera
