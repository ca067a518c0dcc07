#pragma once
// Pixel work done once per texture so that the software renderer draws less every frame:
//
// - the rows of a picture sorted by what they need (nothing, a plain copy, blending), so that
//   a picture copied 1:1 skips its empty rows and copies its opaque ones without blending;
// - the bands of screen rows that opaque pictures drawn later in a pass cover from edge to
//   edge, so that what lies under them is not drawn at all;
// - a picture turned (and mirrored, and stretched) once per step of angle, so that a sprite
//   that rocks is copied from a kept texture instead of being turned again every frame.
//
// No SDL here: the render system makes the textures.

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace eng {

struct Bitmap;

enum class RowKind : std::uint8_t { Empty, Opaque, Mixed };
struct RowRun {
    int y0 = 0, y1 = 0;  // rows [y0, y1)
    RowKind kind = RowKind::Mixed;
    bool operator==(const RowRun&) const = default;
};

// The bitmap's rows as runs of one kind, top to bottom, covering every row. An empty or opaque
// stretch shorter than `minRun` rows joins the blended rows around it (a draw call per short
// run would cost more than it saves); neighbours of one kind are one run.
std::vector<RowRun> rowRuns(const Bitmap& b, int minRun = 8);
// A bitmap made ready for a texture: its pixels as ARGB8888 words (SDL_PIXELFORMAT_ARGB8888,
// straight alpha, as the bitmap has it), whether every pixel is opaque, and its rows by kind
// when asked for (the software renderer's). One pass over the pixels, no SDL.
struct TexturePixels {
    std::vector<std::uint32_t> argb;
    bool opaque = false;
    std::vector<RowRun> runs;
};
void prepareTexture(const Bitmap& b, bool withRuns, TexturePixels& out);
// The longest opaque run ([0, 0) when there is none).
std::pair<int, int> longestOpaqueRun(const std::vector<RowRun>& runs);

// Rows [y0, y1) of the output that opaque pixels drawn later cover from edge to edge. It keeps
// at most kBands bands; past that the narrowest is forgotten (covering less is always safe).
class RowCover {
public:
    static constexpr int kBands = 4;
    void add(int y0, int y1);
    void clear() { count_ = 0; }
    bool empty() const { return count_ == 0; }
    // Every row of [y0, y1) is covered (an empty range is).
    bool covers(int y0, int y1) const;
    // Calls f(a, b) for each stretch [a, b) of [y0, y1) that no band covers, top to bottom.
    template <class F> void forEachUncovered(int y0, int y1, F f) const {
        int at = y0;
        for (int i = 0; i < count_ && at < y1; ++i) {
            const auto [b0, b1] = bands_[std::size_t(i)];
            if (b1 <= at) continue;
            if (b0 >= y1) break;
            if (b0 > at) f(at, b0);
            at = b1;
        }
        if (at < y1) f(at, y1);
    }
    int count() const { return count_; }
    std::pair<int, int> band(int i) const { return bands_[std::size_t(i)]; }

private:
    std::array<std::pair<int, int>, kBands + 1> bands_{};  // sorted, apart from one another
    int count_ = 0;
};

// A picture stretched over a boxW x boxH box, mirrored (flipX, flipY), then turned
// `degreesClockwise` on screen about the box's centre: bilinear sampling of the straight
// colours, as SDL's smooth rotation does, transparent outside the picture. The result is the
// turned box's bounds, centred on the box's centre and grown or shrunk by the same whole number
// of pixels on either side (so its pixels stay in line with the box's), as ARGB8888 words.
struct TurnedPixels {
    int w = 0, h = 0;
    std::vector<std::uint32_t> argb;
};
void turnBitmap(const Bitmap& src, int boxW, int boxH, double degreesClockwise, bool flipX, bool flipY, TurnedPixels& out);

// How finely the turns of a boxW x boxH box are kept: a whole turn in this many steps, so that
// a corner of the box lands at most an output pixel from where the exact angle puts it.
int turnStepsPerTurn(int boxW, int boxH);
// The step (0 .. steps-1) nearest to an angle in degrees, any sign or size.
int turnStep(double degreesClockwise, int steps);

}  // namespace eng
