/*
 * Bends a picture by cutting it into a grid of vertices, moving those vertices and drawing the
 * cells between them as textured quads. Setting the source rectangle fixes the cell size, which
 * the grid places and the displacements are then computed from, so it comes first. The texture has
 * to be set before the rectangle, because the coordinates are divided by its surface size and
 * aren't recomputed later. Node positions stay relative to the mesh's corner; only drawing adds a
 * screen position.
 */
#include "vornDistortionMesh.h"

#include <algorithm>

namespace
{
constexpr int kDefaultBlend = BLEND_ALPHABLEND | BLEND_ZWRITE;
constexpr float kDefaultZ = 0.5f;
constexpr uint32 kDefaultColor = 0xFFFFFFFF;

// Grid spacing of `length` over `nodes` nodes. A single node has no cells to
// divide among, so it stays on the corner.
float spacing(float length, int nodes) { return nodes > 1 ? length / static_cast<float>(nodes - 1) : 0.0f; }

// A texture coordinate; a texture of no size maps everything to 0.
float coordinate(float pixel, float size) { return size != 0.0f ? pixel / size : 0.0f; }
} // namespace

vornDistortionMesh::vornDistortionMesh(int cols, int rows)
    : m_vorn(vornCreate(1)), cols(std::max(cols, 0)), rows(std::max(rows, 0)), blend(kDefaultBlend)
{
    // The members are used here, not the parameters of the same name, since only the members are
    // clamped: a negative count gives an empty grid.
    vornVertex fresh{};
    fresh.z = kDefaultZ;
    fresh.col = kDefaultColor;
    nodes.assign(static_cast<size_t>(this->cols) * static_cast<size_t>(this->rows), fresh);
}

vornDistortionMesh::~vornDistortionMesh()
{
    if (m_vorn)
        m_vorn->Release();
}

void vornDistortionMesh::toGridPlaces()
{
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col)
        {
            vornVertex& v = node(col, row);
            v.x = static_cast<float>(col) * cellW;
            v.y = static_cast<float>(row) * cellH;
        }
}

void vornDistortionMesh::SetTextureRect(float x, float y, float w, float h)
{
    texX = x;
    texY = y;
    texW = w;
    texH = h;
    // The surface's size, not the image's: coordinates address the surface.
    float surfaceW = w, surfaceH = h;
    // Without a texture the rectangle's own size stands in, so a rectangle at 0 spans coordinates
    // 0 to 1. With a surface 128 wide, pixel 96 becomes 0.75.
    if (texture && m_vorn)
    {
        surfaceW = static_cast<float>(m_vorn->GetTextureWidth(texture, false));
        surfaceH = static_cast<float>(m_vorn->GetTextureHeight(texture, false));
    }
    // Must precede toGridPlaces, which multiplies by these sizes. A width of 128 over 5 columns
    // gives cells of 32.
    cellW = spacing(w, cols);
    cellH = spacing(h, rows);
    toGridPlaces();
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col)
        {
            vornVertex& v = node(col, row);
            v.tx = coordinate(x + static_cast<float>(col) * cellW, surfaceW);
            v.ty = coordinate(y + static_cast<float>(row) * cellH, surfaceH);
        }
}

void vornDistortionMesh::Clear(uint32 color, float z)
{
    toGridPlaces();
    for (vornVertex& v : nodes)
    {
        v.col = color;
        v.z = z;
    }
}

void vornDistortionMesh::SetColor(int col, int row, uint32 color)
{
    if (inGrid(col, row))
        node(col, row).col = color;
}

void vornDistortionMesh::SetDisplacement(int col, int row, float dx, float dy, int reference)
{
    if (!inGrid(col, row))
        return;
    float baseX = 0, baseY = 0;
    // The offset is taken from a fixed base, so repeated calls replace one another rather than add
    // up. With 5 columns of 32, the centre base is 4 * 32 / 2 = 64.
    switch (reference)
    {
    case REF_GRID:
        baseX = static_cast<float>(col) * cellW;
        baseY = static_cast<float>(row) * cellH;
        break;
    case REF_CENTER:
        baseX = static_cast<float>(cols - 1) * cellW / 2;
        baseY = static_cast<float>(rows - 1) * cellH / 2;
        break;
    default: break;
    }
    // Only the position moves; the texture coordinate stays, which bends the
    // picture.
    vornVertex& v = node(col, row);
    v.x = baseX + dx;
    v.y = baseY + dy;
}

void vornDistortionMesh::Render(float x, float y)
{
    if (!m_vorn)
        return;
    quad.tex = texture;
    quad.blend = blend;
    // Stops one short of the last row and column, so a grid with fewer than two of either draws
    // nothing.
    for (int row = 0; row + 1 < rows; ++row)
        for (int col = 0; col + 1 < cols; ++col)
        {
            // top-left, top-right, bottom-right, bottom-left
            const vornVertex* corners[4] = {&node(col, row), &node(col + 1, row), &node(col + 1, row + 1),
                                            &node(col, row + 1)};
            for (int i = 0; i < 4; ++i)
            {
                // The corner is copied before the shift, so drawing leaves the nodes unchanged.
                quad.v[i] = *corners[i];
                quad.v[i].x += x;
                quad.v[i].y += y;
            }
            m_vorn->DrawQuad(&quad);
        }
}

const vornVertex* vornDistortionMesh::GetNode(int col, int row) const
{
    return inGrid(col, row) ? &nodes[static_cast<size_t>(row) * cols + col] : nullptr;
}
