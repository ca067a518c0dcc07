/*
 * Turns SVG documents into RGBA bitmaps with librsvg and cairo, and keeps the results in memory
 * and, if asked, in a disk folder. A request goes from the bitmap map to the parsed document, then
 * to the disk folder, and only then to render(); each failure on the way ends in a checker bitmap
 * instead of an error for the caller. get() does this for one bitmap, while prefetch() does it for
 * many on several threads and touches the shared maps only before the threads start and after they
 * are joined. Both go through draw(), so they give the same pixels.
 */
#include "engine/render/svg_raster.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <thread>
#include <utility>

#include <unistd.h>

namespace eng {

namespace {

// Owns one GObject reference to a parsed document.
struct HandlePtr {
    RsvgHandle* h = nullptr;
    HandlePtr() = default;
    explicit HandlePtr(RsvgHandle* handle) : h(handle) {}
    // The source is left empty, so the reference is given up once, by the new owner.
    HandlePtr(HandlePtr&& o) noexcept : h(std::exchange(o.h, nullptr)) {}
    HandlePtr& operator=(HandlePtr&& o) noexcept {
        // Without this test a self-move would drop the document before taking it back.
        if (this != &o) {
            reset();
            h = std::exchange(o.h, nullptr);
        }
        return *this;
    }
    HandlePtr(const HandlePtr&) = delete;
    HandlePtr& operator=(const HandlePtr&) = delete;
    ~HandlePtr() { reset(); }
    void reset() {
        if (h) g_object_unref(h);
        h = nullptr;
    }
    explicit operator bool() const { return h != nullptr; }
};

// Consumes the error: the message is copied out before the GError that holds it is freed, so the
// caller must not use `err` afterwards. A null error gives the fallback text.
std::string takeError(GError* err, const char* fallback) {
    std::string msg = (err && err->message) ? err->message : fallback;
    if (err) g_error_free(err);
    return msg;
}

// Keeps a side within 1 to kMaxRasterSide: 0 or a negative side becomes 1, 9000 becomes 8192.
// Buffer sizes and divisions further on count on this range.
int clampSide(int v) { return std::clamp(v, 1, kMaxRasterSide); }

SvgSize documentSize(RsvgHandle* handle) {
    gboolean hasW = FALSE, hasH = FALSE, hasViewBox = FALSE;
    RsvgLength lw{}, lh{};
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(handle, &hasW, &lw, &hasH, &lh, &hasViewBox, &viewBox);
    // An empty or negative viewBox is passed over, since render() divides by this size.
    if (hasViewBox && viewBox.width > 0.0 && viewBox.height > 0.0) return {viewBox.width, viewBox.height};
    double w = 0.0, h = 0.0;
    // This fails for lengths with no absolute size, such as percentages; the result is then the
    // invalid 0 x 0, which the loaders turn into an error.
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) && w > 0.0 && h > 0.0) return {w, h};
    return {};
}

// Parses a file, or explains why it could not be parsed.
HandlePtr loadFile(const std::string& path, SvgSize& size, std::string& error) {
    GError* err = nullptr;
    HandlePtr handle(rsvg_handle_new_from_file(path.c_str(), &err));
    if (!handle) {
        error = "svg: cannot load '" + path + "': " + takeError(err, "unknown error");
        return {};
    }
    if (err) g_error_free(err);
    // Must come before the size is taken, because physical units are resolved with it: at 96 dpi a
    // width of 25.4mm is 96 pixels.
    rsvg_handle_set_dpi(handle.h, 96.0);
    size = documentSize(handle.h);
    if (!size.valid()) {
        error = "svg: '" + path + "' has neither a viewBox nor an absolute width and height";
        // Returning an empty handle also releases the parsed document, as `handle` goes out of
        // scope. Callers test the handle alone, so a handle they receive comes with a valid size.
        return {};
    }
    return handle;
}

// Same contract as loadFile() for bytes in memory; `name` serves only the messages.
HandlePtr loadData(std::string_view data, std::string_view name, SvgSize& size, std::string& error) {
    GError* err = nullptr;
    HandlePtr handle(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(data.data()), data.size(), &err));
    if (!handle) {
        error = "svg: cannot parse '" + std::string(name) + "': " + takeError(err, "unknown error");
        return {};
    }
    if (err) g_error_free(err);
    rsvg_handle_set_dpi(handle.h, 96.0);
    size = documentSize(handle.h);
    if (!size.valid()) {
        error = "svg: '" + std::string(name) + "' has neither a viewBox nor an absolute width and height";
        return {};
    }
    return handle;
}

// Renders a parsed document into w x h pixels. Returns false (with `error`
// set) if cairo or librsvg fail; `out` is then left untouched. Cairo draws straight into the
// bitmap's own bytes, which are then turned from its premultiplied native words into RGBA in
// place: a screen-sized sprite touches one buffer, not two.
bool render(RsvgHandle* handle, SvgSize size, int w, int h, const RasterOptions& opts,
            std::string_view name, Bitmap& out, std::string& error) {
    // Starts zeroed, which is fully transparent, so whatever the document does not paint stays
    // see-through.
    std::vector<uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
    // The bitmap's rows are packed, so cairo may draw into them only if its own stride for this
    // width is exactly w * 4. The surface borrows the buffer and does not own it: `pixels` must
    // outlive the surface and must not be resized meanwhile.
    cairo_surface_t* surface = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, w) == w * 4
                                   ? cairo_image_surface_create_for_data(pixels.data(), CAIRO_FORMAT_ARGB32, w, h, w * 4)
                                   : nullptr;
    if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        error = "svg: cannot allocate a " + std::to_string(w) + "x" + std::to_string(h) + " surface for '" +
                std::string(name) + "'";
        if (surface) cairo_surface_destroy(surface);
        return false;
    }
    cairo_t* cr = cairo_create(surface);
    double sx = w / size.w;
    double sy = h / size.h;
    double tx = 0.0, ty = 0.0;
    // One scale for both axes, the smaller, and the rest split into equal margins. A 100 x 50
    // document in 200 x 200 has scales 2 and 4, takes 2, covers 200 x 100 and is moved down by 50.
    if (opts.fit == SvgFit::Contain) {
        sx = sy = std::min(sx, sy);
        tx = (w - size.w * sx) * 0.5;
        ty = (h - size.h * sy) * 0.5;
    }
    // Translation comes before scaling so that the margins count in output pixels, not in document
    // units.
    cairo_translate(cr, tx, ty);
    cairo_scale(cr, sx, sy);
    // The viewport is the document's own size; the scale above maps it onto the
    // request, so stretching works even for documents that preserve aspect.
    RsvgRectangle viewport{0.0, 0.0, size.w, size.h};
    GError* err = nullptr;
    bool ok = rsvg_handle_render_document(handle, cr, &viewport, &err);
    cairo_destroy(cr);
    // Drawing may still be pending in cairo until the flush, so the bytes are read only after it.
    // The surface is let go on the failure path too, before the result is looked at.
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    if (!ok) {
        error = "svg: cannot render '" + std::string(name) + "': " + takeError(err, "unknown error");
        return false;
    }
    if (err) g_error_free(err);

    const bool premultiplied = opts.alpha == AlphaMode::Premultiplied;
    uint8_t* px = pixels.data();
    for (std::size_t i = 0, n = static_cast<std::size_t>(w) * h; i < n; ++i, px += 4) {
        // Cairo stores premultiplied ARGB as native-endian 32-bit words.
        uint32_t p;
        std::memcpy(&p, px, 4);
        uint32_t a = p >> 24, r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
        // Straight alpha divides the colour by its coverage, rounding to nearest: alpha 128 with
        // red 64 gives (64 * 255 + 64) / 128 = 128. Alpha 0 would divide by zero and alpha 255
        // changes nothing, so both are skipped; the cap at 255 holds back a channel that exceeds
        // its alpha.
        if (!premultiplied && a != 0 && a != 255) {
            r = std::min(255u, (r * 255 + a / 2) / a);
            g = std::min(255u, (g * 255 + a / 2) / a);
            b = std::min(255u, (b * 255 + a / 2) / a);
        }
        // The word was copied to `p` first, so its four bytes can be overwritten here without
        // losing a channel.
        px[0] = static_cast<uint8_t>(r);
        px[1] = static_cast<uint8_t>(g);
        px[2] = static_cast<uint8_t>(b);
        px[3] = static_cast<uint8_t>(a);
    }
    // `out` is filled only now that nothing can fail any more, which is what leaves it untouched
    // on error.
    out.w = w;
    out.h = h;
    out.premultiplied = premultiplied;
    out.placeholder = false;
    out.rgba = std::move(pixels);
    return true;
}

// Takes sides that are already clamped. The error string is written either way, so a caller
// reusing one does not see an old message after a success.
Bitmap renderOrPlaceholder(RsvgHandle* handle, SvgSize size, int w, int h, const RasterOptions& opts,
                           std::string_view name, std::string* error) {
    Bitmap bmp;
    std::string msg;
    if (!render(handle, size, w, h, opts, name, bmp, msg)) {
        if (error) *error = msg;
        return makePlaceholder(w, h, opts.alpha);
    }
    if (error) error->clear();
    return bmp;
}

}  // namespace

Bitmap::Pixel Bitmap::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= w || y >= h) return {0, 0, 0, 0};
    // The cast makes the multiplication run in size_t. In a bitmap 10 wide, pixel (3, 2) starts at
    // byte (20 + 3) * 4 = 92.
    const uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * w + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// Clamps for itself, so it can be called with any size and still gives at least one pixel.
Bitmap makePlaceholder(int w, int h, AlphaMode alpha) {
    w = clampSide(w);
    h = clampSide(h);
    Bitmap bmp;
    bmp.w = w;
    bmp.h = h;
    bmp.placeholder = true;
    bmp.premultiplied = alpha == AlphaMode::Premultiplied;  // opaque, so both read the same
    bmp.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    // Four cells across the short side, at most 16 px each, so the checker
    // reads as "missing art" at any drawn size.
    const int cell = std::clamp(std::min(w, h) / 4, 1, 16);
    uint8_t* dst = bmp.rgba.data();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Cells whose column and row add up to an even number are magenta, so the top-left one
            // is. Only green differs between the two colours.
            const bool magenta = ((x / cell) + (y / cell)) % 2 == 0;
            dst[0] = 255;
            dst[1] = magenta ? 0 : 255;
            dst[2] = 255;
            dst[3] = 255;
            dst += 4;
        }
    }
    return bmp;
}

Bitmap rasteriseSvgFile(const std::string& path, int w, int h, const RasterOptions& opts, std::string* error) {
    // Clamped before loading, so the placeholder and the real bitmap have the same size. Unlike
    // SvgCache::get(), this reports no clamping.
    w = clampSide(w);
    h = clampSide(h);
    SvgSize size;
    std::string msg;
    HandlePtr handle = loadFile(path, size, msg);
    if (!handle) {
        if (error) *error = msg;
        return makePlaceholder(w, h, opts.alpha);
    }
    return renderOrPlaceholder(handle.h, size, w, h, opts, path, error);
}

Bitmap rasteriseSvgData(std::string_view svg, int w, int h, const RasterOptions& opts, std::string* error,
                        std::string_view sourceName) {
    w = clampSide(w);
    h = clampSide(h);
    SvgSize size;
    std::string msg;
    HandlePtr handle = loadData(svg, sourceName, size, msg);
    if (!handle) {
        if (error) *error = msg;
        return makePlaceholder(w, h, opts.alpha);
    }
    return renderOrPlaceholder(handle.h, size, w, h, opts, sourceName, error);
}

SvgSize svgIntrinsicSize(const std::string& path, std::string* error) {
    SvgSize size;
    std::string msg;
    HandlePtr handle = loadFile(path, size, msg);
    // The message is empty after a successful load, so this also clears an old one.
    if (error) *error = msg;
    return handle ? size : SvgSize{};
}

// ---------------------------------------------------------------------------

struct SvgCache::Document {
    HandlePtr handle;  // empty when the file is broken
    SvgSize size;
    std::string error;
    bool renderFailed = false;  // a render error has been reported for this file
    std::uint64_t contentKey = 0;  // of the file's bytes, for the disk folder (0: not read yet)
};

namespace {

// `h` is the starting state, so one hash can continue from another, as diskKey() does. The product
// wraps at 64 bits, which is well defined for unsigned values, and the cast to std::uint8_t keeps
// bytes above 127 from being sign-extended.
std::uint64_t fnv1a(const char* p, std::size_t n, std::uint64_t h = 1469598103934665603ULL) {
    for (std::size_t i = 0; i < n; ++i) h = (h ^ std::uint8_t(p[i])) * 1099511628211ULL;
    return h;
}

// A kept rasterisation: this header, then w * h * 4 bytes of RGBA.
struct DiskHeader {
    // The fields come to 8 + 8 + 4 + 4 = 24 bytes and are written as they lie in memory. Changing
    // their order or types changes the file format, so the magic should change with them.
    char magic[8];
    std::uint64_t key;  // the document's bytes, the raster version, the size and options
    std::int32_t w, h;
};
// Exactly eight characters with no closing zero: compare it with memcmp over its size, not as a
// string.
constexpr char kDiskMagic[8] = {'N', 'U', 'K', 'O', 'S', 'P', 'R', '1'};

// Continues the hash of the document's bytes over everything else that affects the pixels. All the
// parts are widened to 64 bits, so the array has no padding whose contents could upset the key.
std::uint64_t diskKey(std::uint64_t content, int w, int h, const RasterOptions& opts) {
    // Another librsvg or cairo may draw the same document a little differently.
    const std::int64_t parts[] = {SvgCache::kRasterVersion, LIBRSVG_MAJOR_VERSION, LIBRSVG_MINOR_VERSION, LIBRSVG_MICRO_VERSION,
                                  CAIRO_VERSION, w, h, int(opts.fit), int(opts.alpha)};
    return fnv1a(reinterpret_cast<const char*>(parts), sizeof parts, content);
}

}  // namespace

std::string SvgCache::defaultDiskFolder() {
    namespace fs = std::filesystem;
    // A variable that is set but empty counts as missing, otherwise the folder would become a
    // relative path.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return (fs::path(xdg) / "nuko" / "sprites").string();
    if (const char* home = std::getenv("HOME"); home && *home) return (fs::path(home) / ".cache" / "nuko" / "sprites").string();
    return {};
}

// Applies to bitmaps made from now on; those already in memory are neither written out nor
// dropped.
void SvgCache::setDiskFolder(std::string folder, std::size_t minPixels) {
    diskFolder_ = std::move(folder);
    diskMinPixels_ = minPixels;
}

// The name depends on path, size and options but not on the document's content, so a changed
// document replaces its old file. With default options "art/big cat.svg" at 256 x 256 gives
// "big_cat-256x256-00-", then 16 hex digits and ".px".
std::string SvgCache::diskFile(const std::string& path, int w, int h, const RasterOptions& opts) const {
    std::string stem = std::filesystem::path(path).stem().string();
    for (char& c : stem)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) c = '_';
    // The path's own key keeps two files of one name in different folders apart.
    char tail[64];
    std::snprintf(tail, sizeof tail, "-%dx%d-%d%d-%016llx.px", w, h, int(opts.fit), int(opts.alpha),
                  static_cast<unsigned long long>(fnv1a(path.data(), path.size())));
    return (std::filesystem::path(diskFolder_) / (stem + tail)).string();
}

// False means that the bitmap has to be drawn. `out` may be partly filled by then, so its contents
// count only when this returns true.
bool SvgCache::readFromDisk(const std::string& path, const Document& doc, int w, int h, const RasterOptions& opts,
                            Bitmap& out) const {
    std::ifstream in(diskFile(path, w, h, opts), std::ios::binary);
    if (!in) return false;
    DiskHeader head{};
    if (!in.read(reinterpret_cast<char*>(&head), sizeof head)) return false;
    // Checked before any pixels are allocated, so the buffer's size comes from the request and
    // never from the file. The key catches a changed document or library version; the name alone
    // would not.
    if (std::memcmp(head.magic, kDiskMagic, sizeof kDiskMagic) != 0 || head.key != diskKey(doc.contentKey, w, h, opts) ||
        head.w != w || head.h != h)
        return false;
    out.w = w;
    out.h = h;
    out.premultiplied = opts.alpha == AlphaMode::Premultiplied;
    out.placeholder = false;
    out.rgba.resize(std::size_t(w) * std::size_t(h) * 4);
    if (!in.read(reinterpret_cast<char*>(out.rgba.data()), std::streamsize(out.rgba.size()))) return false;
    // Nothing may follow: a longer file is not one of ours.
    return in.peek() == std::char_traits<char>::eof();
}

bool SvgCache::writeToDisk(const std::string& path, const Document& doc, const RasterOptions& opts, const Bitmap& b) const {
    namespace fs = std::filesystem;
    // The error is not looked at here: if the folder could not be made, opening the file below
    // fails and ends the attempt.
    std::error_code ec;
    fs::create_directories(diskFolder_, ec);
    const std::string file = diskFile(path, b.w, b.h, opts);
    // Written beside it and renamed over it, so that a reader never sees half a file.
    const std::string part = file + ".part" + std::to_string(::getpid());
    {
        // This inner block closes the stream, and with it flushes the buffered bytes, before the
        // rename. The process id in the name keeps two running programs from writing the same
        // partial file.
        std::ofstream o(part, std::ios::binary | std::ios::trunc);
        if (!o) return false;
        DiskHeader head{};
        std::memcpy(head.magic, kDiskMagic, sizeof kDiskMagic);
        head.key = diskKey(doc.contentKey, b.w, b.h, opts);
        head.w = b.w;
        head.h = b.h;
        o.write(reinterpret_cast<const char*>(&head), sizeof head);
        o.write(reinterpret_cast<const char*>(b.rgba.data()), std::streamsize(b.rgba.size()));
        if (!o) {
            o.close();
            fs::remove(part, ec);
            return false;
        }
    }
    // A failed rename removes the partial file, so no leftovers pile up in the folder.
    fs::rename(part, file, ec);
    if (!ec) return true;
    fs::remove(part, ec);
    return false;
}

std::size_t SvgCache::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::string>{}(k.path);
    // Each value is mixed into the hash so far, so the order counts and 10 x 20 is not simply the
    // same sum as 20 x 10.
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(static_cast<std::size_t>(k.w));
    mix(static_cast<std::size_t>(k.h));
    // Gives each pair of the two-valued options its own number, 0 to 3. A third alpha mode would
    // need a larger factor.
    mix(static_cast<std::size_t>(k.opts.fit) * 2 + static_cast<std::size_t>(k.opts.alpha));
    return h;
}

SvgCache::SvgCache()
    : messages_([](const std::string& msg) { std::fprintf(stderr, "%s\n", msg.c_str()); }) {}

// Defined here because destroying the map of documents needs the full Document type, which the
// header only declares.
SvgCache::~SvgCache() = default;

void SvgCache::setMessageHandler(MessageHandler handler) {
    // Calling an empty std::function throws, so an empty handler is replaced by one that drops the
    // message and report() need not test for it.
    messages_ = handler ? std::move(handler) : MessageHandler([](const std::string&) {});
}

void SvgCache::report(const std::string& message) { messages_(message); }

// Failed documents are kept as well: that is why a broken file is reported once and not read again
// until clear(). Each Document has its own allocation, so the reference stays good while the map
// grows.
SvgCache::Document& SvgCache::document(const std::string& path) {
    auto it = documents_.find(path);
    if (it != documents_.end()) return *it->second;
    auto doc = std::make_unique<Document>();
    doc->handle = loadFile(path, doc->size, doc->error);
    if (!doc->handle) report(doc->error);
    return *documents_.emplace(path, std::move(doc)).first->second;
}

bool SvgCache::draw(const std::string& path, Document& doc, int w, int h, const RasterOptions& opts, Bitmap& out,
                    Tally& tally) const {
    if (!doc.handle) {
        out = makePlaceholder(w, h, opts.alpha);
        return true;  // reported when the document was parsed
    }
    // Small bitmaps are left off the disk: with a minimum of 128 * 128 = 16384 pixels, 128 x 128
    // is kept there and 100 x 100 is not.
    const bool onDisk = !diskFolder_.empty() && std::size_t(w) * std::size_t(h) >= diskMinPixels_;
    // The bytes are hashed once per document, at the first size that needs it, and serve its later
    // sizes. This writes to `doc`, so two threads must not draw the same document at once.
    if (onDisk && doc.contentKey == 0) {
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        doc.contentKey = fnv1a(bytes.data(), bytes.size()) | 1;  // never 0
    }
    if (onDisk && readFromDisk(path, doc, w, h, opts, out)) {
        ++tally.reads;
        return true;
    }
    std::string msg;
    if (!render(doc.handle.h, doc.size, w, h, opts, path, out, msg)) {
        // Only the first failure is kept, as the callers report one message per document.
        if (tally.error.empty()) tally.error = msg;
        out = makePlaceholder(w, h, opts.alpha);
        return false;
    }
    // Placeholders have returned before this point, so the folder never receives one. A failed
    // write does not affect the result, only the count.
    if (onDisk && writeToDisk(path, doc, opts, out)) ++tally.writes;
    return true;
}

// The key must not be held yet: emplace would leave the old bitmap in place while the byte count
// had already grown. get() and prefetch() both check this first.
void SvgCache::keep(Key key, std::unique_ptr<Bitmap> bmp) {
    memoryBytes_ += bmp->bytes();
    bitmaps_.emplace(std::move(key), std::move(bmp));
}

const Bitmap* SvgCache::get(const std::string& path, int w, int h, const RasterOptions& opts) {
    const int cw = clampSide(w);
    const int ch = clampSide(h);
    // The clamped size is the key, so a request for 9000 x 10 shares its bitmap with 8192 x 10,
    // and the size message appears only when that bitmap has to be made.
    Key key{path, cw, ch, opts};
    if (auto it = bitmaps_.find(key); it != bitmaps_.end()) return it->second.get();

    if (cw != w || ch != h) {
        report("svg: size " + std::to_string(w) + "x" + std::to_string(h) + " requested for '" + path +
               "' is out of range; drawing it at " + std::to_string(cw) + "x" + std::to_string(ch));
    }
    Document& doc = document(path);
    auto bmp = std::make_unique<Bitmap>();
    Tally tally;
    // draw() returns false only when rendering fails; a document that did not load was reported by
    // document() and comes back as true with the placeholder.
    if (!draw(path, doc, cw, ch, opts, *bmp, tally) && !doc.renderFailed) {
        report(tally.error);
        doc.renderFailed = true;
    }
    diskReads_ += tally.reads;
    diskWrites_ += tally.writes;
    // Taken before ownership moves into the map. The bitmap itself does not move, so the pointer
    // survives later insertions.
    const Bitmap* kept = bmp.get();
    keep(std::move(key), std::move(bmp));
    return kept;
}

bool SvgCache::holds(const std::string& path, int w, int h, const RasterOptions& opts) const {
    return bitmaps_.count(Key{path, w, h, opts}) != 0;
}

// Works in three steps: gather tasks, run them on threads, then merge on the calling thread. No
// locks are needed because a worker writes only to its own task and that task's document.
void SvgCache::prefetch(const std::vector<Wanted>& wanted, unsigned threads, const Made& made) {
    if (wanted.empty()) return;
    // One task per document: its parse (when it has not been parsed yet) and every size of it.
    struct Task {
        const std::string* path = nullptr;
        Document* doc = nullptr;
        std::unique_ptr<Document> parsed;  // parsed by the task, kept afterwards
        struct Made {
            Key key;
            std::size_t index;  // of its first entry in `wanted`
            std::unique_ptr<Bitmap> bmp;
        };
        std::vector<Made> bitmaps;
        Tally tally;
        bool failed = false;  // a render failed
        bool done = false;    // ran to its end (an exception leaves the rest to get())
        std::size_t pixels = 0;
    };
    std::vector<Task> tasks;
    // The keys are views of the strings in `wanted`, which stays unchanged for the whole call.
    std::unordered_map<std::string_view, std::size_t> taskOf;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const Wanted& want = wanted[i];
        if (want.w != clampSide(want.w) || want.h != clampSide(want.h) || holds(want.path, want.w, want.h, want.opts)) continue;
        // The index is the one the new task is about to get, since it is appended right below.
        auto [at, fresh] = taskOf.try_emplace(want.path, tasks.size());
        if (fresh) {
            Task& t = tasks.emplace_back();
            t.path = &want.path;
            // Either an already parsed document or a fresh one owned by the task. Both live on the
            // heap, so `doc` stays right when `tasks` grows or ownership moves to the cache later.
            if (auto d = documents_.find(want.path); d != documents_.end()) t.doc = d->second.get();
            else t.doc = (t.parsed = std::make_unique<Document>()).get();
        }
        Task& t = tasks[at->second];
        Key key{want.path, want.w, want.h, want.opts};
        // A repeated request is dropped, so the bitmap is drawn once and `made` sees only its
        // first index.
        if (std::any_of(t.bitmaps.begin(), t.bitmaps.end(), [&](const auto& b) { return b.key == key; })) continue;
        t.bitmaps.push_back({std::move(key), i, nullptr});
        t.pixels += std::size_t(want.w) * std::size_t(want.h);
    }
    if (tasks.empty()) return;

    // The biggest first, so that a screen-sized picture does not start last.
    std::vector<Task*> order;
    // Pointers are sorted rather than the tasks, which keep the order of first wanting for the
    // messages. They are taken once `tasks` has stopped growing, as growth would leave them
    // dangling.
    for (Task& t : tasks) order.push_back(&t);
    std::stable_sort(order.begin(), order.end(), [](const Task* a, const Task* b) { return a->pixels > b->pixels; });
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // Each fetch_add hands out an index once, so a document belongs to one thread from parsing
        // to its last size.
        for (std::size_t i; (i = next.fetch_add(1)) < order.size();) {
            Task& t = *order[i];
            try {
                if (t.parsed) t.parsed->handle = loadFile(*t.path, t.parsed->size, t.parsed->error);
                for (auto& [key, index, bmp] : t.bitmaps) {
                    bmp = std::make_unique<Bitmap>();
                    if (!draw(key.path, *t.doc, key.w, key.h, key.opts, *bmp, t.tally)) t.failed = true;
                    if (made) made(index, *bmp);
                }
                t.done = true;
            } catch (...) {
                // Out of memory, most likely: whatever is left is drawn by get(), which reports it.
            }
        }
    };
    // hardware_concurrency() may return 0 when the count is unknown.
    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
    threads = std::clamp(threads, 1u, kPrefetchThreads);
    std::vector<std::thread> helpers;
    // Counts from 1 because the calling thread works too: three tasks and four threads start two
    // helpers.
    for (unsigned i = 1; i < std::min<std::size_t>(threads, tasks.size()); ++i) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // no more threads: the others share the work
        }
    }
    work();
    // The merge below reads what the helpers wrote, so all of them must have finished.
    for (std::thread& th : helpers) th.join();

    for (Task& t : tasks) {
        // A document whose parse was cut short by an exception has neither handle nor error. It is
        // not stored, so the next get() parses it afresh instead of taking it for broken.
        if (t.parsed && (t.done || t.parsed->handle || !t.parsed->error.empty())) {
            if (!t.parsed->handle) report(t.parsed->error);
            documents_.emplace(*t.path, std::move(t.parsed));
        }
        if (t.failed && !t.doc->renderFailed) {
            report(t.tally.error);
            t.doc->renderFailed = true;
        }
        diskReads_ += t.tally.reads;
        diskWrites_ += t.tally.writes;
        // After an exception, a bitmap that is missing or has no bytes is passed over and left to
        // get().
        for (auto& [key, index, bmp] : t.bitmaps)
            if (bmp && (t.done || !bmp->rgba.empty())) keep(std::move(key), std::move(bmp));
    }
}

const Bitmap* SvgCache::getForWidth(const std::string& path, int w, const RasterOptions& opts) {
    const SvgSize size = intrinsicSize(path);
    int h = w;
    if (size.valid()) {
        // Width 100 for a 64 x 32 document gives height 50. The upper bound keeps the conversion
        // to int in range for extremely tall documents; get() then clamps to the real limit.
        const double hd = std::clamp(std::round(w * size.h / size.w), 1.0, 1e9);
        h = static_cast<int>(hd);
    }
    return get(path, w, h, opts);
}

SvgSize SvgCache::intrinsicSize(const std::string& path) {
    Document& doc = document(path);
    return doc.handle ? doc.size : SvgSize{};
}

// Pointers handed out by get() end here. Files are parsed again at their next use, so a broken one
// is reported again; the disk folder and its counters stay as they are.
void SvgCache::clear() {
    bitmaps_.clear();
    documents_.clear();
    memoryBytes_ = 0;
}

}  // namespace eng
