#pragma once

namespace tessera {

enum class CursorShape { Arrow, Hand };

// The mouse cursor's shape as the game wants it. Game code sets it; the desktop platform shows
// it, and a test reads it back from the headless one.
class Cursor {
public:
    static CursorShape Shape() { return shape_; }
    static void SetShape(CursorShape shape) { shape_ = shape; }
    static void Reset() { shape_ = CursorShape::Arrow; }

private:
    static inline CursorShape shape_ = CursorShape::Arrow;
};

}  // namespace tessera
