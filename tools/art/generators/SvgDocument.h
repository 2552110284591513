#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace tessera::art {

struct SvgPoint {
    double x = 0;
    double y = 0;
};

// Collects shapes into an SVG document. Every shape carries a black outline of its own width
// (0 for none), since outlines are what the level builder leaves as lines.
class SvgDocument {
public:
    SvgDocument(double width, double height);

    void Rectangle(double x, double y, double width, double height, const std::string& fill);
    void Polygon(const std::vector<SvgPoint>& points, const std::string& fill, double outline);
    void Circle(SvgPoint centre, double radius, const std::string& fill, double outline);
    void Path(const std::string& data, const std::string& fill, double outline);
    std::string Finish();

private:
    void Outline(double width);

    std::ostringstream body_;
};

}  // namespace tessera::art
