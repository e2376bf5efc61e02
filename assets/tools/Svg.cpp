/*
 * Loads an SVG from a file or from memory and rasterises it into straight RGBA. Both public
 * functions hand their handle to Render, which treats a null handle as a failed load. Render draws
 * onto a cairo surface through librsvg, then copies the pixels out while undoing cairo's
 * premultiplied alpha.
 */
#include "Svg.h"

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <memory>

namespace assets {
namespace {

// librsvg handles are GObjects, so dropping the reference releases them.
struct GObjectUnref {
    void operator()(RsvgHandle* h) const { g_object_unref(h); }
};
struct SurfaceDestroy {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDestroy {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Handle = std::unique_ptr<RsvgHandle, GObjectUnref>;

// Takes ownership of the handle. Returns nullopt for a null handle, a size that is not positive,
// or a failed render.
std::optional<RgbaImage> Render(Handle handle, int width, int height) {
    if (!handle || width <= 0 || height <= 0) {
        return std::nullopt;
    }
    // A fixed resolution keeps the output independent of the build machine's settings.
    rsvg_handle_set_dpi(handle.get(), 96.0);
    // cairo clears a new image surface, so undrawn pixels stay transparent. The context below is
    // declared later and so goes away first.
    std::unique_ptr<cairo_surface_t, SurfaceDestroy> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    std::unique_ptr<cairo_t, ContextDestroy> cr(cairo_create(surface.get()));

    double ownWidth = 0;
    double ownHeight = 0;
    RsvgRectangle viewport{0, 0, double(width), double(height)};
    // A drawing without a usable pixel size of its own skips the scaling and is laid out in the
    // target rectangle.
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &ownWidth, &ownHeight) &&
        ownWidth > 0 && ownHeight > 0) {
        // Stretch rather than letterbox: a drawing made for one depth fills the next one.
        cairo_scale(cr.get(), width / ownWidth, height / ownHeight);
        // The viewport is in units before scaling: a 64 by 64 drawing for a 128 by 32 picture
        // keeps a 64 by 64 viewport and is scaled by 2 and 0.5.
        viewport = {0, 0, ownWidth, ownHeight};
    }
    GError* error = nullptr;
    const bool ok = rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &error);
    if (error) {
        g_error_free(error);
    }
    if (!ok) {
        return std::nullopt;
    }
    // Pending drawing must reach memory before the pixels are read directly.
    cairo_surface_flush(surface.get());

    RgbaImage image(width, height);
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Rows are stride bytes apart, which may be more than width * 4.
            const unsigned char* p = data + std::ptrdiff_t(y) * stride + std::ptrdiff_t(x) * 4;
            // cairo stores a pixel as a native 32-bit word; reading blue from byte 0 assumes a
            // little-endian machine.
            std::uint32_t argb = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 |
                                 std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
            const unsigned a = argb >> 24;
            // Divides the alpha back out with rounding: c=64 at a=128 gives (16320 + 64) / 128 =
            // 128. Alpha 0 has no colour to recover and would divide by zero.
            auto straight = [a](unsigned c) {
                return std::uint8_t(a == 0 ? 0 : (c * 255 + a / 2) / a);
            };
            image.at(x, y) = {straight((argb >> 16) & 0xFF), straight((argb >> 8) & 0xFF),
                              straight(argb & 0xFF), std::uint8_t(a)};
        }
    }
    return image;
}

} // namespace

std::optional<RgbaImage> RenderSvgFile(const std::string& path, int width, int height) {
    GError* error = nullptr;
    Handle handle(rsvg_handle_new_from_file(path.c_str(), &error));
    // The message is dropped but must be freed; the null handle carries the failure on to Render.
    if (error) {
        g_error_free(error);
    }
    return Render(std::move(handle), width, height);
}

std::optional<RgbaImage> RenderSvgText(std::string_view svg, int width, int height) {
    GError* error = nullptr;
    // The length is passed along, so the text needs no terminating NUL.
    Handle handle(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()),
                                            gsize(svg.size()), &error));
    if (error) {
        g_error_free(error);
    }
    return Render(std::move(handle), width, height);
}

} // namespace assets
