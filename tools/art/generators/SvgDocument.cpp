/*
 * Builds an SVG document as text in one stream. The constructor writes the opening tag, each shape
 * call appends an element that paints over the earlier ones, and Finish closes the root, so it
 * must be called once and last. Fill and path strings go in unescaped and must already be valid
 * inside a quoted attribute.
 */
#include "art/generators/SvgDocument.h"

namespace tessera::art {

SvgDocument::SvgDocument(double width, double height) {
    // Six significant digits, so 123.45678 is written as 123.457.
    body_.precision(6);
    body_ << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\""
          << height << "\" viewBox=\"0 0 " << width << ' ' << height << "\">\n";
}

void SvgDocument::Rectangle(double x, double y, double width, double height,
                            const std::string& fill) {
    body_ << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << width << "\" height=\""
          << height << "\" fill=\"" << fill << "\"/>\n";
}

void SvgDocument::Polygon(const std::vector<SvgPoint>& points, const std::string& fill,
                          double outline) {
    body_ << "<polygon points=\"";
    for (const SvgPoint& p : points) {
        body_ << p.x << ',' << p.y << ' ';
    }
    body_ << "\" fill=\"" << fill << '"';
    Outline(outline);
    body_ << "/>\n";
}

void SvgDocument::Circle(SvgPoint centre, double radius, const std::string& fill, double outline) {
    body_ << "<circle cx=\"" << centre.x << "\" cy=\"" << centre.y << "\" r=\"" << radius
          << "\" fill=\"" << fill << '"';
    Outline(outline);
    body_ << "/>\n";
}

void SvgDocument::Path(const std::string& data, const std::string& fill, double outline) {
    body_ << "<path d=\"" << data << "\" fill=\"" << fill << '"';
    Outline(outline);
    body_ << "/>\n";
}

std::string SvgDocument::Finish() {
    body_ << "</svg>\n";
    return body_.str();
}

// Adds attributes to an element whose tag is still open, so callers must use it before writing the
// closing slash. A stroke is centred on the edge: a width of 4 covers 2 on either side.
void SvgDocument::Outline(double width) {
    if (width > 0) {
        body_ << " stroke=\"#000\" stroke-width=\"" << width << "\" stroke-linejoin=\"round\"";
    }
}

}  // namespace tessera::art
