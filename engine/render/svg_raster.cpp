#include "engine/render/svg_raster.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include <unistd.h>

namespace eng {

namespace {

// Owns one GObject reference to a parsed document.
struct HandlePtr {
    RsvgHandle* h = nullptr;
    HandlePtr() = default;
    explicit HandlePtr(RsvgHandle* handle) : h(handle) {}
    HandlePtr(HandlePtr&& o) noexcept : h(std::exchange(o.h, nullptr)) {}
    HandlePtr& operator=(HandlePtr&& o) noexcept {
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

std::string takeError(GError* err, const char* fallback) {
    std::string msg = (err && err->message) ? err->message : fallback;
    if (err) g_error_free(err);
    return msg;
}

int clampSide(int v) { return std::clamp(v, 1, kMaxRasterSide); }

SvgSize documentSize(RsvgHandle* handle) {
    gboolean hasW = FALSE, hasH = FALSE, hasViewBox = FALSE;
    RsvgLength lw{}, lh{};
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(handle, &hasW, &lw, &hasH, &lh, &hasViewBox, &viewBox);
    if (hasViewBox && viewBox.width > 0.0 && viewBox.height > 0.0) return {viewBox.width, viewBox.height};
    double w = 0.0, h = 0.0;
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
    rsvg_handle_set_dpi(handle.h, 96.0);
    size = documentSize(handle.h);
    if (!size.valid()) {
        error = "svg: '" + path + "' has neither a viewBox nor an absolute width and height";
        return {};
    }
    return handle;
}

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
// set) if cairo or librsvg fail; `out` is then left untouched.
bool render(RsvgHandle* handle, SvgSize size, int w, int h, const RasterOptions& opts,
            std::string_view name, Bitmap& out, std::string& error) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        error = "svg: cannot allocate a " + std::to_string(w) + "x" + std::to_string(h) + " surface for '" +
                std::string(name) + "'";
        cairo_surface_destroy(surface);
        return false;
    }
    cairo_t* cr = cairo_create(surface);
    double sx = w / size.w;
    double sy = h / size.h;
    double tx = 0.0, ty = 0.0;
    if (opts.fit == SvgFit::Contain) {
        sx = sy = std::min(sx, sy);
        tx = (w - size.w * sx) * 0.5;
        ty = (h - size.h * sy) * 0.5;
    }
    cairo_translate(cr, tx, ty);
    cairo_scale(cr, sx, sy);
    // The viewport is the document's own size; the scale above maps it onto the
    // request, so stretching works even for documents that preserve aspect.
    RsvgRectangle viewport{0.0, 0.0, size.w, size.h};
    GError* err = nullptr;
    bool ok = rsvg_handle_render_document(handle, cr, &viewport, &err);
    cairo_destroy(cr);
    if (!ok) {
        error = "svg: cannot render '" + std::string(name) + "': " + takeError(err, "unknown error");
        cairo_surface_destroy(surface);
        return false;
    }
    if (err) g_error_free(err);
    cairo_surface_flush(surface);

    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    out.w = w;
    out.h = h;
    out.premultiplied = opts.alpha == AlphaMode::Premultiplied;
    out.placeholder = false;
    out.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    uint8_t* dst = out.rgba.data();
    for (int y = 0; y < h; ++y) {
        const unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < w; ++x) {
            // Cairo stores premultiplied ARGB as native-endian 32-bit words.
            uint32_t p;
            std::memcpy(&p, row + x * 4, 4);
            uint32_t a = p >> 24, r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            if (!out.premultiplied && a != 0 && a != 255) {
                r = std::min(255u, (r * 255 + a / 2) / a);
                g = std::min(255u, (g * 255 + a / 2) / a);
                b = std::min(255u, (b * 255 + a / 2) / a);
            }
            dst[0] = static_cast<uint8_t>(r);
            dst[1] = static_cast<uint8_t>(g);
            dst[2] = static_cast<uint8_t>(b);
            dst[3] = static_cast<uint8_t>(a);
            dst += 4;
        }
    }
    cairo_surface_destroy(surface);
    return true;
}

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
    const uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * w + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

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

std::uint64_t fnv1a(const char* p, std::size_t n, std::uint64_t h = 1469598103934665603ULL) {
    for (std::size_t i = 0; i < n; ++i) h = (h ^ std::uint8_t(p[i])) * 1099511628211ULL;
    return h;
}

// A kept rasterisation: this header, then w * h * 4 bytes of RGBA.
struct DiskHeader {
    char magic[8];
    std::uint64_t key;  // the document's bytes, the raster version, the size and options
    std::int32_t w, h;
};
constexpr char kDiskMagic[8] = {'N', 'U', 'K', 'O', 'S', 'P', 'R', '1'};

std::uint64_t diskKey(std::uint64_t content, int w, int h, const RasterOptions& opts) {
    // Another librsvg or cairo may draw the same document a little differently.
    const std::int64_t parts[] = {SvgCache::kRasterVersion, LIBRSVG_MAJOR_VERSION, LIBRSVG_MINOR_VERSION, LIBRSVG_MICRO_VERSION,
                                  CAIRO_VERSION, w, h, int(opts.fit), int(opts.alpha)};
    return fnv1a(reinterpret_cast<const char*>(parts), sizeof parts, content);
}

}  // namespace

std::string SvgCache::defaultDiskFolder() {
    namespace fs = std::filesystem;
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return (fs::path(xdg) / "nuko" / "sprites").string();
    if (const char* home = std::getenv("HOME"); home && *home) return (fs::path(home) / ".cache" / "nuko" / "sprites").string();
    return {};
}

void SvgCache::setDiskFolder(std::string folder, std::size_t minPixels) {
    diskFolder_ = std::move(folder);
    diskMinPixels_ = minPixels;
}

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

bool SvgCache::readFromDisk(const std::string& path, const Document& doc, int w, int h, const RasterOptions& opts, Bitmap& out) {
    std::ifstream in(diskFile(path, w, h, opts), std::ios::binary);
    if (!in) return false;
    DiskHeader head{};
    if (!in.read(reinterpret_cast<char*>(&head), sizeof head)) return false;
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

void SvgCache::writeToDisk(const std::string& path, const Document& doc, const RasterOptions& opts, const Bitmap& b) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(diskFolder_, ec);
    const std::string file = diskFile(path, b.w, b.h, opts);
    // Written beside it and renamed over it, so that a reader never sees half a file.
    const std::string part = file + ".part" + std::to_string(::getpid());
    {
        std::ofstream o(part, std::ios::binary | std::ios::trunc);
        if (!o) return;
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
            return;
        }
    }
    fs::rename(part, file, ec);
    if (ec) fs::remove(part, ec);
    else ++diskWrites_;
}

std::size_t SvgCache::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::string>{}(k.path);
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(static_cast<std::size_t>(k.w));
    mix(static_cast<std::size_t>(k.h));
    mix(static_cast<std::size_t>(k.opts.fit) * 2 + static_cast<std::size_t>(k.opts.alpha));
    return h;
}

SvgCache::SvgCache()
    : messages_([](const std::string& msg) { std::fprintf(stderr, "%s\n", msg.c_str()); }) {}

SvgCache::~SvgCache() = default;

void SvgCache::setMessageHandler(MessageHandler handler) {
    messages_ = handler ? std::move(handler) : MessageHandler([](const std::string&) {});
}

void SvgCache::report(const std::string& message) { messages_(message); }

SvgCache::Document& SvgCache::document(const std::string& path) {
    auto it = documents_.find(path);
    if (it != documents_.end()) return *it->second;
    auto doc = std::make_unique<Document>();
    doc->handle = loadFile(path, doc->size, doc->error);
    if (!doc->handle) report(doc->error);
    return *documents_.emplace(path, std::move(doc)).first->second;
}

const Bitmap* SvgCache::get(const std::string& path, int w, int h, const RasterOptions& opts) {
    const int cw = clampSide(w);
    const int ch = clampSide(h);
    Key key{path, cw, ch, opts};
    if (auto it = bitmaps_.find(key); it != bitmaps_.end()) return it->second.get();

    if (cw != w || ch != h) {
        report("svg: size " + std::to_string(w) + "x" + std::to_string(h) + " requested for '" + path +
               "' is out of range; drawing it at " + std::to_string(cw) + "x" + std::to_string(ch));
    }
    Document& doc = document(path);
    auto bmp = std::make_unique<Bitmap>();
    if (doc.handle) {
        const bool onDisk = !diskFolder_.empty() && std::size_t(cw) * std::size_t(ch) >= diskMinPixels_;
        if (onDisk && doc.contentKey == 0) {
            std::ifstream in(path, std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            doc.contentKey = fnv1a(bytes.data(), bytes.size()) | 1;  // never 0
        }
        std::string msg;
        if (onDisk && readFromDisk(path, doc, cw, ch, opts, *bmp)) {
            ++diskReads_;
        } else if (!render(doc.handle.h, doc.size, cw, ch, opts, path, *bmp, msg)) {
            if (!doc.renderFailed) report(msg);
            doc.renderFailed = true;
            *bmp = makePlaceholder(cw, ch, opts.alpha);
        } else if (onDisk) {
            writeToDisk(path, doc, opts, *bmp);
        }
    } else {
        *bmp = makePlaceholder(cw, ch, opts.alpha);
    }
    memoryBytes_ += bmp->bytes();
    return bitmaps_.emplace(std::move(key), std::move(bmp)).first->second.get();
}

const Bitmap* SvgCache::getForWidth(const std::string& path, int w, const RasterOptions& opts) {
    const SvgSize size = intrinsicSize(path);
    int h = w;
    if (size.valid()) {
        const double hd = std::clamp(std::round(w * size.h / size.w), 1.0, 1e9);
        h = static_cast<int>(hd);
    }
    return get(path, w, h, opts);
}

SvgSize SvgCache::intrinsicSize(const std::string& path) {
    Document& doc = document(path);
    return doc.handle ? doc.size : SvgSize{};
}

void SvgCache::clear() {
    bitmaps_.clear();
    documents_.clear();
    memoryBytes_ = 0;
}

}  // namespace eng
