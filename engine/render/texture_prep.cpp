/*
 * Prepares pictures ahead of drawing: converts bitmaps to ARGB words, sorts their rows into empty,
 * opaque and mixed runs, and makes turned copies. RowCover gathers the screen rows that later
 * opaque pictures hide, and the longest opaque run picks one stretch out of a picture's runs.
 * Angles are rounded to steps whose count depends on the box size. A bitmap whose byte buffer is
 * shorter than its width and height call for is never read.
 */
#include "engine/render/texture_prep.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/svg_raster.h"

namespace eng {

// Sorts each row by its alpha bytes, then merges in two passes. With minRun 8, rows of 3 empty, 10
// mixed and 20 opaque first turn the empty 3 into mixed, and the second pass gives mixed [0, 13)
// and opaque [13, 33).
std::vector<RowRun> rowRuns(const Bitmap& b, int minRun) {
    std::vector<RowRun> raw;
    if (b.w < 1 || b.h < 1 || b.rgba.size() < std::size_t(b.w) * std::size_t(b.h) * 4) return raw;
    for (int y = 0; y < b.h; ++y) {
        // The pointer starts at the alpha byte of the row's first pixel and moves 4 bytes per
        // pixel.
        const std::uint8_t* p = b.rgba.data() + std::size_t(y) * std::size_t(b.w) * 4 + 3;
        bool any = false, all = true;
        for (int x = 0; x < b.w; ++x, p += 4) {
            any = any || *p != 0;
            all = all && *p == 255;
        }
        const RowKind k = all ? RowKind::Opaque : any ? RowKind::Mixed : RowKind::Empty;
        if (!raw.empty() && raw.back().kind == k) raw.back().y1 = y + 1;
        else raw.push_back({y, y + 1, k});
    }
    // Short plain stretches are blended with the rows around them, then neighbours of one
    // kind become one run. A picture of a single kind stays as it is.
    if (raw.size() > 1)
        for (RowRun& r : raw)
            if (r.kind != RowKind::Mixed && r.y1 - r.y0 < minRun) r.kind = RowKind::Mixed;
    // Merging again is needed because runs just turned to mixed may now touch other mixed runs.
    std::vector<RowRun> runs;
    for (const RowRun& r : raw) {
        if (!runs.empty() && runs.back().kind == r.kind) runs.back().y1 = r.y1;
        else runs.push_back(r);
    }
    return runs;
}

// Fills out afresh, so one TexturePixels can be used again and keep its storage. A buffer that is
// too short gives no pixels, no runs and opaque false.
void prepareTexture(const Bitmap& b, bool withRuns, TexturePixels& out) {
    const std::size_t n = b.w > 0 && b.h > 0 ? std::size_t(b.w) * std::size_t(b.h) : 0;
    out.runs.clear();
    if (b.rgba.size() < n * 4) {
        out.argb.clear();
        out.opaque = false;
        return;
    }
    out.argb.resize(n);
    const std::uint8_t* p = b.rgba.data();
    std::uint32_t* dst = out.argb.data();
    std::uint8_t all = 255;
    for (std::size_t i = 0; i < n; ++i, p += 4) {
        // Bytes R, G, B, A of 10 20 30 FF in hex become the word FF102030.
        dst[i] = std::uint32_t(p[3]) << 24 | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
        // The bitwise AND stays 255 only while every alpha is 255, which spares a branch per
        // pixel.
        all &= p[3];
    }
    out.opaque = all == 255;
    if (withRuns) out.runs = rowRuns(b);
}

// The strict comparison keeps the topmost of equally long runs.
std::pair<int, int> longestOpaqueRun(const std::vector<RowRun>& runs) {
    std::pair<int, int> best{0, 0};
    for (const RowRun& r : runs)
        if (r.kind == RowKind::Opaque && r.y1 - r.y0 > best.second - best.first) best = {r.y0, r.y1};
    return best;
}

// Keeps the bands sorted and apart from one another, which covers and forEachUncovered rely on.
// Adding [10, 20) to [0, 10) and [20, 30) leaves the single band [0, 30), since touching counts as
// overlapping.
void RowCover::add(int y0, int y1) {
    if (y1 <= y0) return;
    // Merge every band that overlaps or touches [y0, y1) into it.
    int w = 0;
    for (int i = 0; i < count_; ++i) {
        auto b = bands_[std::size_t(i)];
        if (b.second < y0 || b.first > y1) {
            // Bands that stay are packed to the front in their old order, so no second array is
            // needed.
            bands_[std::size_t(w++)] = b;
        } else {
            y0 = std::min(y0, b.first);
            y1 = std::max(y1, b.second);
        }
    }
    count_ = w;
    int at = 0;
    while (at < count_ && bands_[std::size_t(at)].first < y0) ++at;
    // Shifts the later bands up by one to open a slot; the array has one place more than kBands so
    // that this fits before the narrowest is dropped.
    for (int i = count_; i > at; --i) bands_[std::size_t(i)] = bands_[std::size_t(i - 1)];
    bands_[std::size_t(at)] = {y0, y1};
    ++count_;
    if (count_ > kBands) {
        // The band just added can itself be the narrowest and go; on a tie the upper one goes.
        int narrowest = 0;
        for (int i = 1; i < count_; ++i) {
            auto a = bands_[std::size_t(i)], n = bands_[std::size_t(narrowest)];
            if (a.second - a.first < n.second - n.first) narrowest = i;
        }
        for (int i = narrowest; i + 1 < count_; ++i) bands_[std::size_t(i)] = bands_[std::size_t(i + 1)];
        --count_;
    }
}

// Looking at one band at a time is enough: bands never touch, so a range reaching over two of them
// has an uncovered gap.
bool RowCover::covers(int y0, int y1) const {
    if (y1 <= y0) return true;
    for (int i = 0; i < count_; ++i) {
        auto b = bands_[std::size_t(i)];
        if (b.first <= y0 && b.second >= y1) return true;
    }
    return false;
}

// Walks the output pixels and finds for each the place in the source it came from, so the result
// has no holes. The output is cleared first, so a source without usable pixels gives a transparent
// picture of the right size.
void turnBitmap(const Bitmap& src, int boxW, int boxH, double degreesClockwise, bool flipX, bool flipY, TurnedPixels& out) {
    boxW = std::max(1, boxW);
    boxH = std::max(1, boxH);
    const double r = degreesClockwise * std::numbers::pi / 180.0, c = std::cos(r), s = std::sin(r);
    const double hx = 0.5 * (std::fabs(c) * boxW + std::fabs(s) * boxH);
    const double hy = 0.5 * (std::fabs(s) * boxW + std::fabs(c) * boxH);
    // The bounds grow (or shrink) by whole pixels on both sides, so that their pixels stay in
    // line with the box's: unturned, a mirror is an exact copy.
    auto side = [](int box, double half) { return std::max(box % 2 == 0 ? 2 : 1, box + 2 * int(std::ceil(half - box * 0.5 - 1e-6))); };
    // A 10 x 10 box turned by 45 degrees has a half width of 7.07, which is 2.07 more than 5 and
    // rounds up to 3, so the output is 16 x 16. The small 1e-6 keeps rounding noise in the sine
    // and cosine from adding a pixel on each side.
    out.w = side(boxW, hx);
    out.h = side(boxH, hy);
    const double halfW = out.w * 0.5, halfH = out.h * 0.5;
    out.argb.assign(std::size_t(out.w) * std::size_t(out.h), 0u);
    if (src.w < 1 || src.h < 1 || src.rgba.size() < std::size_t(src.w) * std::size_t(src.h) * 4) return;

    const double kx = double(src.w) / boxW, ky = double(src.h) / boxH;
    const std::uint8_t* px = src.rgba.data();
    const int sw = src.w, sh = src.h;
    const std::size_t stride = std::size_t(sw) * 4;
    static constexpr std::uint8_t kClear[4] = {0, 0, 0, 0};
    // Neighbours outside the picture read as transparent black, which fades the edges out.
    auto tap = [&](int x, int y) -> const std::uint8_t* {
        if (x < 0 || y < 0 || x >= sw || y >= sh) return kClear;
        return px + std::size_t(y) * stride + std::size_t(x) * 4;
    };
    auto fixed = [](double v) { return std::int64_t(std::llround(v * 65536.0)); };
    std::uint32_t* dst = out.argb.data();
    for (int y = 0; y < out.h; ++y) {
        // The output pixel's centre turned back onto the box (x' = x c - y s, y' = x s + y c
        // turns clockwise with y down, so the inverse is x = x' c + y' s, y = -x' s + y' c),
        // mirrored, then onto the picture; in 16.16 fixed point, stepped along the row.
        const double px0 = 0.5 - halfW, py = y + 0.5 - halfH;
        const double qx = px0 * c + py * s + boxW * 0.5, qy = -px0 * s + py * c + boxH * 0.5;
        // The 0.5 taken off moves from pixel edges to pixel centres, so a whole number falls
        // exactly on one source pixel.
        std::int64_t fx = fixed((flipX ? boxW - qx : qx) * kx - 0.5), fy = fixed((flipY ? boxH - qy : qy) * ky - 0.5);
        // Going one pixel right in the output moves by (c, -s) in the box; a mirror reverses the
        // sign on its own axis.
        const std::int64_t dx = fixed((flipX ? -c : c) * kx), dy = fixed((flipY ? s : -s) * ky);
        for (int x = 0; x < out.w; ++x, fx += dx, fy += dy, ++dst) {
            const int x0 = int(fx >> 16), y0 = int(fy >> 16);
            // An index of -1 is let through because its right or lower neighbour may still be
            // inside the picture. Skipped pixels keep the transparent value set above, and the
            // loop header still advances dst.
            if (x0 < -1 || y0 < -1 || x0 >= sw || y0 >= sh) continue;
            // The top 8 bits of the fraction serve as weights from 0 to 255 out of 256.
            const std::uint32_t wx = std::uint32_t(fx >> 8) & 255u, wy = std::uint32_t(fy >> 8) & 255u;
            const std::uint8_t *p00, *p01, *p10, *p11;
            if (x0 >= 0 && y0 >= 0 && x0 + 1 < sw && y0 + 1 < sh) {
                p00 = px + std::size_t(y0) * stride + std::size_t(x0) * 4;
                p01 = p00 + 4;
                p10 = p00 + stride;
                p11 = p10 + 4;
            } else {
                p00 = tap(x0, y0);
                p01 = tap(x0 + 1, y0);
                p10 = tap(x0, y0 + 1);
                p11 = tap(x0 + 1, y0 + 1);
            }
            std::uint32_t v[4];
            for (int ch = 0; ch < 4; ++ch) {
                const std::uint32_t top = p00[ch] * (256u - wx) + p01[ch] * wx;
                const std::uint32_t bottom = p10[ch] * (256u - wx) + p11[ch] * wx;
                // The four weights add up to 65536, so adding 32768 before the shift rounds to
                // nearest; the largest sum still gives 255 and fits in 32 bits.
                v[ch] = (top * (256u - wy) + bottom * wy + 32768u) >> 16;
            }
            *dst = v[3] << 24 | v[0] << 16 | v[1] << 8 | v[2];
        }
    }
}

// A 100 x 100 box has a radius of 70.7, and pi times that rounds up to 223 steps. The limits keep
// tiny boxes at 8 steps or more and huge ones at 3600 or fewer.
int turnStepsPerTurn(int boxW, int boxH) {
    const double radius = 0.5 * std::hypot(double(std::max(1, boxW)), double(std::max(1, boxH)));
    // A step of 2 / radius radians: the nearest step puts a corner at most a pixel away.
    return std::clamp(int(std::ceil(std::numbers::pi * radius)), 8, 3600);
}

// Takes the fraction of a whole turn first, so -90 degrees with 8 steps becomes 0.75 of a turn and
// step 6. No steps, or an angle that is not finite, gives step 0.
int turnStep(double degreesClockwise, int steps) {
    if (steps < 1 || !std::isfinite(degreesClockwise)) return 0;
    double turns = degreesClockwise / 360.0;
    turns -= std::floor(turns);
    long long k = std::llround(turns * steps);
    // An angle just under a full turn can round up to steps itself; the remainder brings it back
    // to 0.
    return int(k % steps);
}

}  // namespace eng
