// The one design of the story comics and the help pages: one or two pages
// whose panels fade in one after another over the paper tile, captions
// beside them, the light scene over it all, and a button that grows in once
// a page is shown. Each screen is a subclass that hands over its layout;
// the application owns the screens and registers them under their ids.
#pragma once
#include "vornWidget.h"

#include <memory>
#include <vector>

class Button;
class vornFont;
class vornSprite;

// A panel: its source rectangle in the page's picture and where it is
// drawn. A size of 0 reaches the right or lower screen edge.
struct ComicPanel
{
    float srcX, srcY, srcW, srcH;
    float x, y;
};

// A caption: its text key, the centre of its first line's top, and the
// panel whose alpha it takes.
struct ComicCaption
{
    const char* key;
    float x, y;
    int panel;
};

struct ComicPage
{
    const char* file;
    std::vector<ComicPanel> panels;
    std::vector<ComicCaption> captions;
    // The help pages: the one panel is drawn shrunk into the page frame.
    bool framed = false;
};

struct ComicLayout
{
    std::vector<ComicPage> pages; // one or two
    float fontScale = 0.85f;
    // Two pages: page 1 and the Next button fade out while page 2 comes in.
    bool firstPageFadesOut = false;
    int nextScreen = -1;
    // The profile's story flag set on leaving, -1 for none.
    int seenFlag = -1;
};

class cComicScreen : public vornWidget
{
public:
    static constexpr int kMaxPanels = 5;

    explicit cComicScreen(ComicLayout layout);
    ~cComicScreen() override;

    void OnShow() override;
    void OnHide() override;
    bool Update(float dt) override;
    bool Render() override;

    int GetStage() const { return stage; }
    float GetClock() const { return clock; }
    float GetAlpha(int page, int panel) const { return alpha[page][panel]; }
    float GetButtonScale() const { return buttonScale; }
    Button* GetButton() const { return button.get(); }
    const ComicLayout& GetLayout() const { return layout; }
    // The stage that waits for the button under the last page.
    int LastButtonStage() const;

protected:
    // The button's click on the last page: the switch to the next screen.
    virtual void Leave();
    void StartFade();

    int stage = 0;

private:
    int PanelCount(int page) const;
    void SkipByClick();
    void GrowButton(float dt);
    void RenderPage(int page);
    void FreeAll();

    ComicLayout layout;
    std::unique_ptr<vornSprite> tile;
    vornTexture texture[2] = {};
    std::vector<std::unique_ptr<vornSprite>> panels[2];
    vornFont* font = nullptr;
    std::vector<const char*> captions[2];
    float alpha[2][kMaxPanels] = {};
    float clock = 0;
    std::unique_ptr<Button> button;
    float buttonScale = 0;
};
