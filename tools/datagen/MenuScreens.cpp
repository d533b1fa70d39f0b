// The main menu stands in the oyster as a pane of deep glass, like the shared
// windows, with its entries in pearl lettering that turns warm gold under
// the pointer. The loading screen looks into deep water lit from its middle,
// where twelve soft rays turn behind the game's title.
#include "MenuScreens.h"

#include "Canvas.h"
#include "PaneArt.h"
#include "Random.h"
#include "SpriteSheet.h"
#include "Style.h"
#include "Texts.h"
#include "WidgetArt.h"

#include <cmath>
#include <memory>
#include <string>

namespace
{
constexpr double kPi = 3.14159265358979323846;
constexpr const char* kTextPartMenu = "lang/menutexts.vrc";
constexpr const char* kTextHeading = "The main menu's and the loading screen's texts, in Windows-1251";

// --- the menu window ---------------------------------------------------------
// The pane covers the oyster's menu window (139 x 243) with room round it
// for the rim's glow and shadow.
constexpr int kWindowW = 139, kWindowH = 243;
constexpr int kPaneMargin = 14;
constexpr double kPaneRadius = 26;
// The entries: each picture is as large as the lettering with room for its
// glow; the window places them 67 pixels from its left edge.
constexpr int kEntryW = 128, kEntryH = 30;
constexpr double kEntrySize = 19;
// The quit entry stands apart below a thin pearl line at this height.
constexpr double kDividerY = 186;
struct Entry
{
    const char* name;
    const char* label;
};
constexpr Entry kEntries[] = {
    {"gui_menu_game", "Play"},     {"gui_menu_options", "Options"}, {"gui_menu_profile", "Players"},
    {"gui_menu_about", "Credits"}, {"gui_menu_help", "Help"},       {"gui_menu_exit", "Quit"},
};
// The web link's badge on the sand under the oyster.
constexpr int kBadgeW = 140, kBadgeH = 28;
constexpr double kBadgeSize = 12;
constexpr const char* kBadgeLabel = "made with vorn";

constexpr const char* kWelcome = "Hello, %s!\nLovely to see you again.\nShall we swim on together?";
// Short enough to stand on the open sand between the shells in front.
constexpr const char* kCopyLeft = "© Tidewander makers";

// --- the loading screen --------------------------------------------------------
constexpr int kScreenW = style::kScreenW, kScreenH = style::kScreenH;
constexpr uint64_t kSpeckSeed = 501;
constexpr int kSpecks = 260;
// A ray: a wedge from its hot spot at the bottom up to its wide tip; the
// screen draws it three times as large, so it reaches past the corners.
constexpr int kRayW = 64, kRayH = 256;
constexpr double kRayBaseHalf = 2, kRayAlpha = 0.3;
constexpr int kPearlBox = 128;
constexpr double kPearlR = 24;
constexpr int kTitleW = 700, kTitleH = 200;
constexpr double kTitleSize = 104;
constexpr const char* kTitle = "Tidewander";
constexpr const char* kLoading = "Loading...";
constexpr const char* kClickMe = "Click to dive in";

void addText(ResourceScript& script, const std::string& key, const std::string& utf8)
{
    script.add(kTextPartMenu, kTextHeading, ResourceItem::makeText(key, toCp1251(utf8)));
}

std::unique_ptr<Canvas> menuPane()
{
    auto c = std::make_unique<Canvas>(kWindowW + 2 * kPaneMargin, kWindowH + 2 * kPaneMargin);
    Canvas shape(c->width(), c->height());
    cairo_t* cr = shape.cr();
    const double x = kPaneMargin, y = kPaneMargin;
    paneart::glassPane(cr, x, y, kWindowW, kWindowH, kPaneRadius);
    // A pearl line sets the quit entry apart.
    cairo_move_to(cr, x + 30, y + kDividerY);
    cairo_line_to(cr, x + kWindowW - 30, y + kDividerY);
    cairo_set_line_width(cr, 1.5);
    paint::colour(cr, style::kPearlShade, 0.55);
    cairo_stroke(cr);
    paint::pearl(cr, x + kWindowW / 2.0, y + kDividerY, 3);
    // A pearl set into the top of the rim.
    paint::pearl(cr, x + kWindowW / 2.0, y, 7);
    widgetart::withShadow(c->cr(), shape, 0.7);
    return c;
}

std::unique_ptr<Canvas> entry(const std::string& label, double size, bool lit)
{
    auto c = std::make_unique<Canvas>(kEntryW, kEntryH);
    cairo_t* cr = c->cr();
    const double baseline = kEntryH / 2.0 + size * 0.36;
    if (lit)
    {
        // A soft glow behind the lettering, as if the light fell on it.
        Canvas glow(kEntryW, kEntryH);
        widgetart::roundedRect(glow.cr(), 12, 7, kEntryW - 24, kEntryH - 14, (kEntryH - 14) / 2.0);
        paint::colour(glow.cr(), style::kSeafoam);
        cairo_fill(glow.cr());
        paint::blurredCopy(cr, glow, 0, 0, 5, style::kLagoon, 0.8);
        paint::blurredCopy(cr, glow, 0, 0, 2, style::kSeafoam, 0.25);
        widgetart::lettering(cr, label, style::kTitleFace, size, kEntryW / 2.0, baseline, style::kSunlight,
                             style::kReefGold, 1.6);
    }
    else
        widgetart::lettering(cr, label, style::kTitleFace, size, kEntryW / 2.0, baseline, style::kPearlGlint,
                             style::kPearlShade, 1.5);
    return c;
}

std::unique_ptr<Canvas> badge(bool lit)
{
    auto c = std::make_unique<Canvas>(kBadgeW, kBadgeH);
    widgetart::pill(*c, 4, style::mix(style::kMidWater, style::kTeal, 0.4), lit);
    widgetart::lettering(c->cr(), kBadgeLabel, style::kLabelFace, kBadgeSize, kBadgeW / 2.0,
                         kBadgeH / 2.0 + kBadgeSize * 0.36, style::kPearlGlint, style::kPearlShade, 1.0);
    return c;
}

// --- loading screen pictures ----------------------------------------------------

Bytes backdrop()
{
    Canvas c(kScreenW, kScreenH);
    cairo_t* cr = c.cr();
    const double cx = kScreenW / 2.0, cy = kScreenH / 2.0;
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, std::hypot(cx, cy));
    paint::stop(g, 0.0, style::mix(style::kTeal, style::kLagoon, 0.3));
    paint::stop(g, 0.18, style::kShallows);
    paint::stop(g, 0.5, style::kMidWater);
    paint::stop(g, 0.8, style::kDeepWater);
    paint::stop(g, 1.0, style::kAbyss);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // Specks of plankton drifting in the light, brightest near the middle.
    Random random(kSpeckSeed);
    for (int i = 0; i < kSpecks; ++i)
    {
        const double x = random.range(0, kScreenW);
        const double y = random.range(0, kScreenH);
        const double r = random.range(0.6, 2.2);
        const double near = 1 - std::min(1.0, std::hypot(x - cx, y - cy) / 600);
        const double alpha = random.range(0.15, 0.45) * (0.3 + 0.7 * near);
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        paint::colour(cr, style::kSeafoam, alpha);
        cairo_fill(cr);
    }
    return c.jpeg(style::kJpegQuality);
}

// One ray, white so the screen's colour shows through: thin and faint at
// its foot in the middle of the screen, brightest a third of the way out,
// gone at its tip.
Bytes ray()
{
    Canvas c(kRayW, kRayH);
    cairo_t* cr = c.cr();
    cairo_move_to(cr, kRayW / 2.0 - kRayBaseHalf, kRayH);
    cairo_line_to(cr, 2, 0);
    cairo_line_to(cr, kRayW - 2, 0);
    cairo_line_to(cr, kRayW / 2.0 + kRayBaseHalf, kRayH);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, kRayH, 0, 0);
    paint::stop(g, 0.0, style::kSunlight, 0.0);
    paint::stop(g, 0.15, style::kSunlight, kRayAlpha * 0.6);
    paint::stop(g, 0.35, style::kSunlight, kRayAlpha);
    paint::stop(g, 0.75, style::kSeafoam, kRayAlpha * 0.4);
    paint::stop(g, 1.0, style::kSeafoam, 0.0);
    // Soft sides: the beam fades out towards its edges.
    cairo_pattern_t* across = cairo_pattern_create_linear(0, 0, kRayW, 0);
    cairo_pattern_add_color_stop_rgba(across, 0.0, 0, 0, 0, 0.0);
    cairo_pattern_add_color_stop_rgba(across, 0.3, 0, 0, 0, 0.55);
    cairo_pattern_add_color_stop_rgba(across, 0.5, 0, 0, 0, 1.0);
    cairo_pattern_add_color_stop_rgba(across, 0.7, 0, 0, 0, 0.55);
    cairo_pattern_add_color_stop_rgba(across, 1.0, 0, 0, 0, 0.0);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_set_source(cr, g);
    cairo_mask(cr, across);
    cairo_restore(cr);
    cairo_pattern_destroy(across);
    cairo_pattern_destroy(g);
    c.blur(2);
    return c.png();
}

std::unique_ptr<Canvas> glowingPearl()
{
    auto c = std::make_unique<Canvas>(kPearlBox, kPearlBox);
    const double m = kPearlBox / 2.0;
    Canvas glow(kPearlBox, kPearlBox);
    cairo_arc(glow.cr(), m, m, kPearlR * 1.1, 0, 2 * kPi);
    paint::colour(glow.cr(), style::kPearlGlint);
    cairo_fill(glow.cr());
    paint::blurredCopy(c->cr(), glow, 0, 0, 18, style::kSeafoam, 0.7);
    paint::blurredCopy(c->cr(), glow, 0, 0, 7, style::kSunlight, 0.5);
    paint::pearl(c->cr(), m, m, kPearlR);
    return c;
}

std::unique_ptr<Canvas> title()
{
    auto c = std::make_unique<Canvas>(kTitleW, kTitleH);
    paint::pearlLettering(c->cr(), kTitleW, kTitleH, kTitle, style::kTitleFace, kTitleSize, kTitleW / 2.0,
                          kTitleH / 2.0 + kTitleSize * 0.36);
    return c;
}
} // namespace

void drawMainMenu(DataTree& tree, ResourceScript& script)
{
    SpriteSheet sheet(512);
    auto pane = menuPane();
    const double paneHotX = pane->width() / 2.0, paneHotY = pane->height() / 2.0;
    sheet.add("gui_menu", std::move(pane), paneHotX, paneHotY);
    for (const Entry& e : kEntries)
    {
        sheet.add(std::string(e.name) + "1", entry(e.label, kEntrySize, false), 0, 0);
        sheet.add(std::string(e.name) + "2", entry(e.label, kEntrySize, true), 0, 0);
    }
    sheet.add("gui_menu_RDQ1", badge(false), 0, 0);
    sheet.add("gui_menu_RDQ2", badge(true), 0, 0);
    sheet.write(tree, script, kMenuPart, kMenuHeading, "gui_menu.png", "tex_gui_menu");
    addText(script, "MainMenu_Welcome", kWelcome);
    addText(script, "RDQ_CopyLeft", kCopyLeft);
}

void drawLoadScreen(DataTree& tree, ResourceScript& script)
{
    tree.add("image/ls_fon.jpg", backdrop());
    script.add(kMenuPart, kMenuHeading, ResourceItem::makeTexture("tex_ls_fon", "ls_fon.jpg"));
    script.add(kMenuPart, kMenuHeading,
               ResourceItem::makeSprite("ls_fon", "tex_ls_fon", {0, 0, kScreenW, kScreenH}, 0, 0));

    tree.add("image/ls_light.png", ray());
    script.add(kMenuPart, kMenuHeading, ResourceItem::makeTexture("tex_ls_light", "ls_light.png"));
    ResourceItem light =
        ResourceItem::makeSprite("ls_light", "tex_ls_light", {0, 0, kRayW, kRayH}, kRayW / 2.0, kRayH);
    light.blend = 0; // added to what lies under it
    script.add(kMenuPart, kMenuHeading, light);

    SpriteSheet sheet(1024);
    sheet.add("ls_logo", title(), kTitleW / 2.0, kTitleH / 2.0);
    sheet.add("ls_pearl", glowingPearl(), kPearlBox / 2.0, kPearlBox / 2.0);
    sheet.write(tree, script, kMenuPart, kMenuHeading, "loadscreen.png", "tex_loadscreen");
    addText(script, "Loading", kLoading);
    addText(script, "ClickMe", kClickMe);
}
