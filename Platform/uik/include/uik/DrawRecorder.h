#pragma once
// What a view tree draws, as a list of commands: tests compare the lists, and the painter
// (Painter.h) turns them into the UI layer's pixels. Each command carries its place in the coordinates of the view the drawing started
// from (the transforms of the views between are applied; a rotated rectangle records its
// bounding box). A picture made of a view (Image::fromView) holds its recording.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "uik/Geometry.h"

namespace uik {

class Image;

// Red, green, blue and alpha from 0 to 1.
struct Color {
    double r = 0.0, g = 0.0, b = 0.0, a = 0.0;

    static Color clear() { return {}; }
    static Color black() { return {0.0, 0.0, 0.0, 1.0}; }
    static Color white() { return {1.0, 1.0, 1.0, 1.0}; }
    friend bool operator==(const Color&, const Color&) = default;
};

struct DrawCommand {
    enum class Kind { FillRect, Text, Image, Line };

    Kind kind = Kind::FillRect;
    Rect rect; // FillRect, Text and Image: where; Line: from origin to origin + size
    Color color; // the fill, the text's or the line's colour, with the views' alpha applied
    std::string
        text; // Text: one line, drawn from the rectangle's top left and clipped to it; Image: the picture's name
    double fontSize = 0.0; // Text
    double lineWidth = 0.0; // Line
    std::shared_ptr<const Image> image; // Image: the picture, for its pixels
    // Where the command may leave ink, in the recording's coordinates: the bounds of the views
    // between that clip what they hold (a scroll view's); none when nothing clips it.
    std::optional<Rect> clip;
};

// The part two clips have in common; none clips nothing.
std::optional<Rect> ClipIntersection(const std::optional<Rect>& a, const std::optional<Rect>& b);

class DrawRecorder {
public:
    const std::vector<DrawCommand>& commands() const { return mCommands; }
    void clear() { mCommands.clear(); }

    // Places given in the current view's coordinates; the recorder maps them.
    void fillRect(const Rect& rect, Color color);
    void drawText(const std::string& text, const Rect& rect, double fontSize, Color color);
    void drawImage(const std::shared_ptr<const Image>& image, const Rect& rect);
    void strokeLine(Point from, Point to, double width, Color color);

    // Used while walking the tree: the map from the current view's coordinates to the recording's
    // and the alpha the current view is drawn with.
    const AffineTransform& transform() const { return mTransform; }
    void setTransform(const AffineTransform& transform) { mTransform = transform; }
    double alpha() const { return mfAlpha; }
    void setAlpha(double alpha) { mfAlpha = alpha; }
    // The clip the commands recorded from now on carry, in the recording's coordinates.
    const std::optional<Rect>& clip() const { return mClip; }
    void setClip(std::optional<Rect> clip) { mClip = clip; }
    // Narrows the clip to a rectangle of the current view's coordinates (its bounding box when
    // the view is turned).
    void clipTo(const Rect& rect);

private:
    Color faded(Color color) const;
    void record(DrawCommand command);

    std::vector<DrawCommand> mCommands;
    AffineTransform mTransform;
    double mfAlpha = 1.0;
    std::optional<Rect> mClip;
};

} // namespace uik
