#include "engine/render/glyph_lines.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <array>
#include <unordered_map>

namespace eng {

namespace {

// The font library's load flags at its default hinting, which its own shaping uses too.
constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL;
// The transparent white the font library fills a blended line with before its glyphs.
constexpr std::uint32_t kClearWhite = 0x00FFFFFFu;

// One code point decoded from UTF-8 at `at`; `len` gets its length (0 for a broken sequence).
std::uint32_t decodeUtf8(std::string_view s, std::size_t at, std::size_t& len) {
    const auto byte = [&](std::size_t i) { return std::uint32_t(static_cast<unsigned char>(s[i])); };
    const std::uint32_t c = byte(at);
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || at + n > s.size()) {
        len = 0;
        return 0;
    }
    std::uint32_t cp = n == 1 ? c : c & (0x7F >> n);
    for (std::size_t i = 1; i < n; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            len = 0;
            return 0;
        }
        cp = cp << 6 | (byte(at + i) & 0x3F);
    }
    len = n;
    return cp;
}

}  // namespace

struct GlyphLines::Impl {
    // A glyph of one font at one outline: the cell the font library renders for it alone (a
    // one-glyph line) and where its bitmap lies against the pen without the outline.
    struct Glyph {
        bool made = false;
        SDL_Surface* cell = nullptr;  // ARGB8888; null for a glyph that renders to nothing
        int left = 0, width = 0;      // the bitmap's left bearing and width, without the outline
        void free() {
            if (cell) SDL_FreeSurface(cell);
            cell = nullptr;
            made = false;
        }
    };
    struct Glyphs {
        int outline = 0;
        std::array<Glyph, 128> ascii{};
        std::unordered_map<std::uint32_t, Glyph> other;
        ~Glyphs() {
            for (auto& g : ascii) g.free();
            for (auto& [cp, g] : other) g.free();
        }
    };
    struct Face {
        FT_Face face = nullptr;
        hb_font_t* hb = nullptr;
        std::vector<std::unique_ptr<Glyphs>> byOutline;
        ~Face() {
            byOutline.clear();
            if (hb) hb_font_destroy(hb);  // releases the face it was made from
            else if (face) FT_Done_Face(face);
        }
    };

    FT_Library library = nullptr;
    std::unordered_map<TTF_Font*, std::unique_ptr<Face>> faces;
    hb_buffer_t* buffer = nullptr;
    // Kept from line to line: the glyphs placed and the composed pixels.
    struct Placed {
        const Glyph* glyph;
        int pen;  // whole pixels
    };
    std::vector<Placed> placed;
    std::vector<std::uint32_t> pixels;
    std::size_t glyphCount = 0;

    Glyphs& glyphsOf(Face& f, int outline) {
        for (auto& g : f.byOutline)
            if (g->outline == outline) return *g;
        f.byOutline.push_back(std::make_unique<Glyphs>());
        f.byOutline.back()->outline = outline;
        return *f.byOutline.back();
    }

    // The glyph of `cp` (glyph `index` of the face), rendered on first need.
    const Glyph* glyph(Face& f, Glyphs& gs, TTF_Font* font, std::uint32_t cp, unsigned index) {
        Glyph& g = cp < gs.ascii.size() ? gs.ascii[cp] : gs.other[cp];
        if (g.made) return &g;
        if (FT_Load_Glyph(f.face, index, kLoadFlags) != 0 || FT_Render_Glyph(f.face->glyph, FT_RENDER_MODE_NORMAL) != 0)
            return nullptr;
        g.left = f.face->glyph->bitmap_left;
        g.width = int(f.face->glyph->bitmap.width);
        TTF_SetFontOutline(font, gs.outline);
        SDL_Surface* s = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
        TTF_SetFontOutline(font, 0);
        if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888) {
            SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(s);
            s = c;
        }
        g.cell = s;
        g.made = true;
        ++glyphCount;
        return &g;
    }
};

GlyphLines::GlyphLines() : impl_(std::make_unique<Impl>()) {}

GlyphLines::~GlyphLines() {
    impl_->faces.clear();
    if (impl_->buffer) hb_buffer_destroy(impl_->buffer);
    if (impl_->library) FT_Done_FreeType(impl_->library);
}

bool GlyphLines::addFont(TTF_Font* font, const std::string& file, int pixelSize) {
    if (!font || pixelSize < 1) return false;
    Impl& im = *impl_;
    if (!im.library && FT_Init_FreeType(&im.library) != 0) {
        im.library = nullptr;
        return false;
    }
    if (!im.buffer) {
        im.buffer = hb_buffer_create();
        if (!hb_buffer_allocation_successful(im.buffer)) {
            hb_buffer_destroy(im.buffer);
            im.buffer = nullptr;
            return false;
        }
    }
    auto f = std::make_unique<Impl::Face>();
    if (FT_New_Face(im.library, file.c_str(), 0, &f->face) != 0) {
        f->face = nullptr;
        return false;
    }
    // As the font library sizes a scalable face: points at its default 72 dpi are pixels.
    if (!FT_IS_SCALABLE(f->face) || FT_Set_Char_Size(f->face, 0, FT_F26Dot6(pixelSize) * 64, 0, 0) != 0) return false;
    f->hb = hb_ft_font_create_referenced(f->face);
    hb_ft_font_set_load_flags(f->hb, kLoadFlags);
    FT_Done_Face(f->face);  // the HarfBuzz font holds its own reference
    im.faces[font] = std::move(f);
    return true;
}

void GlyphLines::removeFont(TTF_Font* font) { impl_->faces.erase(font); }

std::size_t GlyphLines::glyphCount() const { return impl_->glyphCount; }

bool GlyphLines::compose(TTF_Font* font, int outline, std::string_view text, Line& out) {
    Impl& im = *impl_;
    auto fit = im.faces.find(font);
    if (fit == im.faces.end() || text.empty() || outline < 0) return false;
    Impl::Face& f = *fit->second;
    hb_buffer_t* buf = im.buffer;
    hb_buffer_clear_contents(buf);
    hb_buffer_add_utf8(buf, text.data(), int(text.size()), 0, int(text.size()));
    hb_buffer_set_direction(buf, HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(buf);
    hb_shape(f.hb, buf, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &count);
    if (count == 0) return false;

    Impl::Glyphs& gs = im.glyphsOf(f, outline);
    im.placed.clear();
    // Pen positions in 26.6 pixels, each glyph's bitmap at the whole pixel below its position;
    // the line spans its bitmaps and the pen's end, from x = 0 at least.
    FT_Pos x = 0;
    int minX = 0, maxX = 0, cellH = -1;
    std::size_t next = 0;  // the byte the next glyph must start at: one glyph per character
    for (unsigned i = 0; i < count; ++i) {
        if (info[i].cluster != next || pos[i].y_offset != 0 || pos[i].y_advance != 0) return false;
        std::size_t len = 0;
        const std::uint32_t cp = decodeUtf8(text, next, len);
        if (len == 0 || FT_Get_Char_Index(f.face, cp) != info[i].codepoint || info[i].codepoint == 0) return false;
        next += len;
        const Impl::Glyph* g = im.glyph(f, gs, font, cp, info[i].codepoint);
        if (!g) return false;
        if (g->cell) {
            if (cellH >= 0 && g->cell->h != cellH) return false;
            cellH = g->cell->h;
        }
        const int pen = int((x + pos[i].x_offset) >> 6);
        minX = std::min(minX, pen + g->left);
        maxX = std::max(maxX, pen + g->left + g->width);
        im.placed.push_back({g, pen});
        x += pos[i].x_advance;
    }
    if (next != text.size() || cellH < 1) return false;
    maxX = std::max(maxX, int(x >> 6));
    const int w = maxX - minX + 2 * outline, h = cellH;
    if (w < 1) return false;

    const int pitch = w + 1;
    im.pixels.assign(std::size_t(pitch) * std::size_t(h + 1), kClearWhite);
    for (const Impl::Placed& p : im.placed) {
        const SDL_Surface* c = p.glyph->cell;
        if (!c) continue;
        const int x0 = p.pen + std::min(0, p.glyph->left) - minX;
        const int from = std::max(0, -x0), to = std::min(c->w, w - x0);
        for (int row = 0; row < h; ++row) {
            const auto* src = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(c->pixels) + row * c->pitch);
            std::uint32_t* dst = im.pixels.data() + std::size_t(row) * std::size_t(pitch) + x0;
            for (int col = from; col < to; ++col) dst[col] |= src[col];
        }
    }
    out.w = w;
    out.h = h;
    out.pitch = pitch;
    out.argb = im.pixels.data();
    return true;
}

}  // namespace eng
