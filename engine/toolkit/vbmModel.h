// A skinned 3D model read from a ".vbm" file: vertices bound to up to four
// joints, textured triangles gathered into groups that share a material, and
// a joint hierarchy with keyframes. It is posed at a time in frames and drawn
// through the core's triangle batch. Whoever creates a model deletes it; the
// model owns its arrays and its material textures.
#pragma once
#include "c_VORN.h"
#include "vbmMath.h"
#include "vornArray.h"

#include <cstdint>
#include <memory>

// The inner lists of groups and joints sit behind shared pointers only
// because vornArray copies its elements when it grows; each list has exactly
// one owner, its group or joint.
template <class T> using vbmList = std::shared_ptr<vornArray<T>>;

struct vbmVertex
{
    float x, y, z;
    int8_t joints[4];   // negative = none
    uint8_t weights[3]; // percent; the fourth joint gets what they leave of 100
};

struct vbmTriangle
{
    uint16_t vertices[3];
    float normals[3][3]; // kept, not used for drawing
    float s[3];          // texture x per corner
    float t[3];          // texture y per corner
    uint8_t flags;       // kept, not used for drawing
};

struct vbmGroup
{
    vbmList<uint16_t> triangles;
    int8_t material; // negative or past the list: drawn without a texture
};

struct vbmMaterial
{
    static constexpr int NAME_SIZE = 32;
    char name[NAME_SIZE]; // zero-terminated; also the texture's file name
    float diffuse[4];
    float ambient[4];
    float specular[4];
    float emissive[4];
    float power;
    vornTexture texture; // 0 when it did not load
};

struct vbmKeyframe
{
    float time; // frames
    float rotation[3];
    float position[3];
};

struct vbmTangent
{
    float in[3];
    float out[3];
};

struct vbmJoint
{
    int32_t parent; // -1 for a root; always an earlier joint otherwise
    float rotation[3];
    float position[3];
    vbmList<vbmKeyframe> keys;
    vbmList<vbmTangent> tangents; // one pair per key
    vbmMatrix relativeBind;
    vbmMatrix absoluteBind;
    vbmMatrix relativePose;
    vbmMatrix finalPose;
};

class vbmModel
{
  public:
    static constexpr float EMPTY_FPS = 24.0f;
    static constexpr int EMPTY_FRAME_COUNT = 30;
    static constexpr float BIND_POSE = -1.0f;

    vbmModel();
    virtual ~vbmModel();
    vbmModel(const vbmModel&) = delete;
    vbmModel& operator=(const vbmModel&) = delete;

    // Reads the file and makes the model ready to draw in its bind pose.
    bool Load(const char* file);
    // Reads the file into the arrays. A file that is not a whole, consistent
    // model is refused with a message box and leaves the model empty; a
    // missing file is refused with a line on stderr.
    bool ReadFile(const char* file);
    // Every array empty (storage kept), fps 24, time 1, 30 frames.
    void Clear();
    // Frees every material texture, then Clear.
    void FreeTextures();

    float GetFps() const { return fps; }
    int GetFrameCount() const { return static_cast<int>(frameCount); }

    // Poses the model at time (frames; below 0 the bind pose) and hands its
    // triangles to the core's batch, one run of batches per group. They are
    // drawn with the transforms the device holds when the batch is drawn.
    void Render(float time);
    void SetFrame(float time);
    void SetupJoints();
    void ComputeTangents();
    void EvaluateJoint(int joint, float time);
    void SkinVertex(const vbmVertex* vertex, float out[3]);
    void GetVertexWeights(const vbmVertex* vertex, int joints[4], int weights[4]);

    vornArray<vbmVertex> vertices;
    vornArray<vbmTriangle> triangles;
    vornArray<vbmGroup> groups;
    vornArray<vbmMaterial> materials;
    vornArray<vbmJoint> joints;
    float fps = EMPTY_FPS;
    float time = 1.0f;
    uint32_t frameCount = EMPTY_FRAME_COUNT;
    uint32 color = 0xFFFFFFFF;

  private:
    bool parse(const uint8_t* data, uint32 size);
    void drawGroup(vbmGroup& group);

    c_VORN* m_vorn;
};
