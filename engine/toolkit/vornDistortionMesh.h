// A texture rectangle drawn through a grid of movable, tinted nodes: each cell
// between four neighbouring nodes is one textured quad, so moving nodes off
// their grid places bends the picture. Owned by whoever builds it (the screen
// transitions); the texture is only borrowed.
#pragma once
#include "c_VORN.h"

#include <cstddef>
#include <vector>

class vornDistortionMesh
{
public:
    // Where SetDisplacement measures its offset from.
    enum Reference
    {
        REF_GRID = 0,     // the node's own grid place
        REF_TOPLEFT = 1,  // the mesh's top-left corner (any value but 0 and 2)
        REF_CENTER = 2,   // the mesh's centre
    };

    // cols x rows nodes at (0, 0) with texture coordinate (0, 0), z 0.5 and
    // white; no texture, blend ALPHABLEND | ZWRITE, cell size 0.
    vornDistortionMesh(int cols, int rows);
    ~vornDistortionMesh();
    vornDistortionMesh(const vornDistortionMesh&) = delete;
    vornDistortionMesh& operator=(const vornDistortionMesh&) = delete;

    void SetTexture(vornTexture texture) { this->texture = texture; }
    void SetBlendMode(int blend) { this->blend = blend; }
    // The source rectangle in texture pixels: every node goes back to its
    // grid place and takes the texture coordinate of that place; colours and
    // depths stay.
    void SetTextureRect(float x, float y, float w, float h);
    // Every node back to its grid place with this colour and depth; the
    // texture coordinates stay.
    void Clear(uint32 color, float z);
    // Both ignore a node outside the grid.
    void SetColor(int col, int row, uint32 color);
    void SetDisplacement(int col, int row, float dx, float dy, int reference);
    // One quad per cell, row by row from the top, with the mesh's top-left
    // corner at (x, y).
    void Render(float x, float y);

    // Node (col, row) or null outside the grid; positions are relative to the
    // mesh's top-left corner.
    const vornVertex* GetNode(int col, int row) const;
    int GetCols() const { return cols; }
    int GetRows() const { return rows; }

private:
    bool inGrid(int col, int row) const { return col >= 0 && row >= 0 && col < cols && row < rows; }
    vornVertex& node(int col, int row) { return nodes[static_cast<size_t>(row) * cols + col]; }
    void toGridPlaces();

    c_VORN* m_vorn;
    std::vector<vornVertex> nodes; // row by row
    int cols, rows;
    float cellW = 0, cellH = 0;
    float texX = 0, texY = 0, texW = 0, texH = 0;
    vornQuad quad = {};
    vornTexture texture = nullptr;
    int blend;
};
