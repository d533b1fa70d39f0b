// The credits screen: over its scene block it scrolls the headlines and
// lines of "<base name>.txt" upwards, fading them in at the bottom and out
// at the top, and starts over once the last line has left. Escape or OK
// close it and give the main menu its scene and music back. Owned by the
// application, which registers it as SCREEN_ABOUT.
#pragma once
#include "vornArray.h"
#include "vornWidget.h"

class Button;

class cAbout : public vornWidget
{
public:
    static constexpr int kTextRoom = 64;

    enum RowKind : uint8
    {
        ROW_HEADLINE = 0,
        ROW_LINE = 1,
    };

    struct Row
    {
        uint8 kind;
        char text[kTextRoom]; // NUL-terminated, at most 63 characters
    };

    // The base name is not copied: it must outlive the screen.
    explicit cAbout(const char* baseName);
    ~cAbout() override;

    void OnShow() override;
    void OnHide() override;
    bool Update(float dt) override;
    bool Render() override;

    // Reads the credit rows from a keyword text (appended to rows).
    static void ParseRows(vornArray<Row>& rows, const char* name, char* data, int size);

    const vornArray<Row>& GetRows() const { return rows; }
    float GetScroll() const { return scroll; }
    float GetWavePhase() const { return wavePhase; }
    Button* GetButton() const { return button; }

private:
    vornArray<Row> rows;
    float wavePhase = 0;
    float scroll = 0;
    const char* baseName;
    Button* button = nullptr;
};
