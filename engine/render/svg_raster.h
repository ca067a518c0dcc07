#pragma once

// SVG rasterisation for sprites and UI art.
//
// Sprites are vector files; the renderer asks for each one at the pixel size it
// is about to be drawn at and gets a bitmap rendered by librsvg (gradients,
// opacity and strokes exactly as authored). SvgCache keeps every (file, size)
// result, so a sprite is rasterised once per drawn size, not once per frame.
//
// A file that is missing or cannot be parsed never stops the game: it is
// reported once (naming the file) and drawn as a magenta/white checker so the
// gap is obvious on screen.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

// 8-bit RGBA pixels, row-major, rows packed (stride = w * 4), bytes in the
// order R, G, B, A (SDL_PIXELFORMAT_RGBA32 on every platform).
struct Bitmap {
    int w = 0;
    int h = 0;
    std::vector<uint8_t> rgba;
    bool premultiplied = false;  // colour channels already multiplied by alpha
    bool placeholder = false;    // the checker drawn in place of a broken file

    struct Pixel {
        uint8_t r, g, b, a;
    };
    // Pixel at (x, y); (0, 0) is the top-left corner. Out of range gives {0,0,0,0}.
    Pixel at(int x, int y) const;
    std::size_t bytes() const { return rgba.size(); }
};

// How the document is mapped onto the requested w x h.
enum class SvgFit {
    Stretch,  // fill the whole rectangle; aspect ratio follows the request
    Contain,  // keep the document's aspect, centred, transparent margins
};

enum class AlphaMode {
    Straight,       // what SDL_BLENDMODE_BLEND expects
    Premultiplied,  // for a premultiplied blend mode; filters without dark fringes
};

struct RasterOptions {
    SvgFit fit = SvgFit::Stretch;
    AlphaMode alpha = AlphaMode::Straight;
    bool operator==(const RasterOptions&) const = default;
};

// The document's own size in user units: its viewBox if it has one, else its
// width/height resolved to pixels at 96 dpi. Sprites are authored so that this
// ratio is the sprite's aspect; the world size comes from data.
struct SvgSize {
    double w = 0.0;
    double h = 0.0;
    bool valid() const { return w > 0.0 && h > 0.0; }
};

// Largest side we rasterise; bigger requests are clamped (and reported).
inline constexpr int kMaxRasterSide = 8192;

// The visible stand-in for a file that could not be drawn.
Bitmap makePlaceholder(int w, int h, AlphaMode alpha = AlphaMode::Straight);

// One-shot helpers (no cache). On failure they return a placeholder of the
// requested size and, when `error` is given, put a message naming the source
// into it; on success `error` is cleared.
Bitmap rasteriseSvgFile(const std::string& path, int w, int h, const RasterOptions& opts = {},
                        std::string* error = nullptr);
Bitmap rasteriseSvgData(std::string_view svg, int w, int h, const RasterOptions& opts = {},
                        std::string* error = nullptr, std::string_view sourceName = "<memory>");
// Intrinsic size of a file; invalid (0 x 0) when the file cannot be read.
SvgSize svgIntrinsicSize(const std::string& path, std::string* error = nullptr);

// Caches parsed documents and their rasterisations. Returned pointers stay
// valid until clear() or destruction. Not thread-safe: use from one thread.
class SvgCache {
public:
    using MessageHandler = std::function<void(const std::string&)>;

    SvgCache();
    ~SvgCache();
    SvgCache(const SvgCache&) = delete;
    SvgCache& operator=(const SvgCache&) = delete;

    // The bitmap of `path` at w x h pixels; never null. A broken file gives the
    // placeholder and one message for that file (not one per size).
    const Bitmap* get(const std::string& path, int w, int h, const RasterOptions& opts = {});

    // Rasterise at `w` pixels wide with the height following the document's
    // aspect (at least 1). For a broken file the placeholder is square.
    const Bitmap* getForWidth(const std::string& path, int w, const RasterOptions& opts = {});

    // Intrinsic size (viewBox) of `path`; invalid for a broken file, which is
    // reported once like in get().
    SvgSize intrinsicSize(const std::string& path);

    // A bitmap about to be asked for with get().
    struct Wanted {
        std::string path;
        int w = 0, h = 0;
        RasterOptions opts;
    };
    // Whether get() would answer from what is held, without rasterising.
    bool holds(const std::string& path, int w, int h, const RasterOptions& opts = {}) const;
    // Rasterises every wanted bitmap not held yet, several at once: each document is parsed
    // and drawn on one of up to `threads` threads (this one among them; 0 for one per core, at
    // most kPrefetchThreads). Sizes out of range are left to get(). Messages come afterwards,
    // on this thread, in the order the documents were first wanted, and get() then gives the
    // same bitmaps it would have made itself (the disk folder is read and written the same way).
    // `made`, when given, is called on the thread that made each bitmap, right after, with the
    // index of its first entry in `wanted`: work of the caller's own on each picture (it must
    // touch nothing another call touches).
    using Made = std::function<void(std::size_t wantedIndex, const Bitmap&)>;
    void prefetch(const std::vector<Wanted>& wanted, unsigned threads = 0, const Made& made = {});
    static constexpr unsigned kPrefetchThreads = 4;

    // Where messages go; by default they are written to stderr.
    void setMessageHandler(MessageHandler handler);

    // Keeps rasterisations of at least `minPixels` pixels in `folder` too (made when first
    // needed), so that a later run reads them instead of rasterising again: one file per file,
    // size and options, stamped with a key of the document's bytes and kRasterVersion. A file
    // of another key, a damaged or a foreign one is rasterised again and replaced; one that
    // cannot be written is left out, quietly. An empty folder keeps nothing on disk (the
    // default).
    void setDiskFolder(std::string folder, std::size_t minPixels = 128 * 128);
    const std::string& diskFolder() const { return diskFolder_; }
    // The user's cache folder for sprites: $XDG_CACHE_HOME/nuko/sprites, else
    // ~/.cache/nuko/sprites; empty when neither is known.
    static std::string defaultDiskFolder();
    // Raise with any change to what a rasterisation gives for the same document and size.
    static constexpr int kRasterVersion = 1;
    // Rasterisations read from the folder and written to it so far.
    std::size_t diskReads() const { return diskReads_; }
    std::size_t diskWrites() const { return diskWrites_; }

    // Drops every bitmap and parsed document (e.g. after the window size changed).
    void clear();
    std::size_t bitmapCount() const { return bitmaps_.size(); }
    std::size_t memoryBytes() const { return memoryBytes_; }

private:
    struct Document;
    struct Key {
        std::string path;
        int w;
        int h;
        RasterOptions opts;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };

    Document& document(const std::string& path);
    void report(const std::string& message);

    std::unordered_map<std::string, std::unique_ptr<Document>> documents_;
    std::unordered_map<Key, std::unique_ptr<Bitmap>, KeyHash> bitmaps_;
    std::size_t memoryBytes_ = 0;
    MessageHandler messages_;
    std::string diskFolder_;
    std::size_t diskMinPixels_ = 0;
    std::size_t diskReads_ = 0, diskWrites_ = 0;
    // What one rasterisation did beside its bitmap; threads of prefetch() keep their own.
    struct Tally {
        std::size_t reads = 0, writes = 0;
        std::string error;  // the first render failure
    };
    // The bitmap of a parsed document at w x h (in range): from the disk folder, else drawn
    // (and kept there). Touches nothing of the cache but `doc`, so threads may draw different
    // documents at once. False, with `out` the placeholder, when the document fails to render.
    bool draw(const std::string& path, Document& doc, int w, int h, const RasterOptions& opts, Bitmap& out, Tally& tally) const;
    void keep(Key key, std::unique_ptr<Bitmap> bmp);
    bool readFromDisk(const std::string& path, const Document& doc, int w, int h, const RasterOptions& opts, Bitmap& out) const;
    bool writeToDisk(const std::string& path, const Document& doc, const RasterOptions& opts, const Bitmap& b) const;
    std::string diskFile(const std::string& path, int w, int h, const RasterOptions& opts) const;
};

}  // namespace eng
