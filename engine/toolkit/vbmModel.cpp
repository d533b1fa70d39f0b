/*
 * Reads a model file into arrays, poses its joints and draws the skinned triangles. Load runs
 * ReadFile, then SetupJoints for the bind matrices and tangents, then SetFrame, and fetches the
 * textures last. Render calls SetFrame, which leaves a finalPose in each joint, and drawGroup then
 * passes every triangle corner through SkinVertex. Skinning compares absoluteBind with finalPose,
 * so both must be current before anything is drawn. Joints are handled in index order throughout,
 * which works because parse accepts only parents that come earlier. Indices are checked either in
 * parse or at the point of use.
 */
#include "vbmModel.h"

#include "System.h"
#include "VbmFileLayout.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{
constexpr const char* ERROR_TITLE = "ERROR!!!";
constexpr const char* ERROR_TEXT = "This is not a valid VBM file format!";
// Lower bound for the model's rate; parse raises anything slower to it.
constexpr float MIN_FPS = 1.0f;
constexpr float PERCENT = 100.0f;
constexpr int FULL_WEIGHT = 100;
constexpr int INFLUENCES = 4;
// Triangles are drawn alpha-blended and write depth, so the model hides
// what lies behind it.
constexpr int MODEL_BLEND = BLEND_ALPHABLEND | BLEND_ZWRITE;
constexpr bool TEXTURE_MIPMAPS = true;

// Reads fixed-size pieces from the file, never past its end.
class ByteCursor
{
  public:
    ByteCursor(const uint8_t* data, uint32 size) : m_at(data), m_left(size) {}
    // The next n bytes, or null when the file holds fewer.
    const uint8_t* Take(uint64_t n)
    {
        // Compares against what is left instead of moving the pointer first, so a huge n cannot
        // overflow it. A refused request leaves the cursor where it was.
        if (n > m_left)
            return nullptr;
        const uint8_t* p = m_at;
        m_at += n;
        m_left -= n;
        return p;
    }
    uint64_t Left() const { return m_left; }

  private:
    const uint8_t* m_at;
    uint64_t m_left;
};

void loadFloats(const uint8_t* p, float* out, int n)
{
    for (int i = 0; i < n; ++i)
        out[i] = vbmfile::LoadLE<float>(p + 4 * i);
}

// A colour keeps its r, g and b; its alpha is always opaque.
void loadColor(const uint8_t* p, float out[4])
{
    loadFloats(p, out, 3);
    out[3] = 1.0f;
}

// List pointers start out null, so the list is made on first use and callers can rely on the
// reference.
template <class T> vornArray<T>& ensureList(vbmList<T>& list)
{
    if (!list)
        list = std::make_shared<vornArray<T>>();
    return *list;
}

// Empties a list that is already there, so entries from an earlier read do not mix with the new
// ones.
template <class T> vornArray<T>& resetList(vbmList<T>& list)
{
    ensureList(list).Clear();
    return *list;
}

// Call this after EulerToMatrix, which zeroes the translation column.
void setTranslation(vbmMatrix m, const float position[3])
{
    for (int r = 0; r < 3; ++r)
        m[r][3] = position[r];
}

void copyMatrix(const vbmMatrix from, vbmMatrix to)
{
    // The size comes from the type because an array parameter is really a pointer, and sizeof to
    // would give the pointer's size.
    std::memcpy(to, from, sizeof(vbmMatrix));
}

// The key k with time of k <= time < time of k+1, or -1.
int findSpan(vornArray<vbmKeyframe>& keys, float time)
{
    // With keys at 0, 10 and 20, time 10 gives 1 and time 20 gives -1. Two keys at the same time
    // form an empty span that cannot match, so the span returned has a length above zero.
    for (int k = 0; k + 1 < keys.Count(); ++k)
        if (keys.At(k).time <= time && time < keys.At(k + 1).time)
            return k;
    return -1;
}
} // namespace

vbmModel::vbmModel() : m_vorn(vornCreate(1))
{
    Clear();
}

vbmModel::~vbmModel()
{
    // The textures are freed through m_vorn, so this must come before the reference is released.
    FreeTextures();
    m_vorn->Release();
}

bool vbmModel::Load(const char* file)
{
    if (!ReadFile(file))
        return false;
    color = 0xFFFFFFFF;
    SetupJoints();
    // SetFrame copies the bind matrices for a negative time, so SetupJoints has to run first.
    SetFrame(BIND_POSE);
    for (int i = 0; i < materials.Count(); ++i)
    {
        vbmMaterial& m = materials.At(i);
        // A texture that fails to load does not fail the model; Load still answers true.
        m.texture = m_vorn->LoadTexture(m.name, 0, TEXTURE_MIPMAPS);
    }
    return true;
}

bool vbmModel::ReadFile(const char* file)
{
    uint32 size = 0;
    void* data = file ? m_vorn->LoadFile(file, &size) : nullptr;
    // Textures of a model read before are freed, not lost, when it is read
    // again.
    FreeTextures();
    if (!data)
    {
        std::fprintf(stderr, "vbmModel: cannot read the model file \"%s\"\n", file ? file : "");
        return false;
    }
    bool ok = parse(static_cast<const uint8_t*>(data), size);
    // parse copies what it needs into the arrays, so nothing points into the file's bytes once
    // they are freed.
    m_vorn->FreeFile(data);
    if (!ok)
    {
        // parse fills the arrays as it goes, so a refusal can leave them half filled. No textures
        // have been loaded yet, so Clear is enough here.
        Clear();
        platform::ShowMessageBox(ERROR_TITLE, ERROR_TEXT);
    }
    return ok;
}

// A file is taken only when it is whole: the magic, every count backed by
// bytes, every index pointing at a record that exists, every parent an
// earlier joint. The version byte is not looked at.
bool vbmModel::parse(const uint8_t* data, uint32 size)
{
    using namespace vbmfile;
    ByteCursor in(data, size);
    const uint8_t* h = in.Take(header::kSize);
    if (!h || std::memcmp(h + header::kMagicAt, kMagic, sizeof kMagic) != 0)
        return false;

    // Key times use the stored rate even where the model's rate is raised.
    float fileFps = LoadLE<float>(h + header::kFpsAt);
    // A stored rate of 0.5 gives fps 1, while a key stored at 4 seconds still lands on frame 2.
    fps = fileFps < MIN_FPS ? MIN_FPS : fileFps;
    frameCount = LoadLE<uint32_t>(h + header::kFramesAt);
    // The counts are widened to 64 bits so that the products summed in fixedBytes do not wrap at
    // 32.
    uint64_t materialCount = LoadLE<uint32_t>(h + header::kMaterialsAt);
    uint64_t groupCount = LoadLE<uint32_t>(h + header::kGroupsAt);
    uint64_t triangleCount = LoadLE<uint32_t>(h + header::kTrianglesAt);
    uint64_t vertexCount = LoadLE<uint32_t>(h + header::kVerticesAt);
    uint64_t jointCount = LoadLE<uint32_t>(h + header::kJointsAt);

    // The fixed part of every section must be there before anything is
    // reserved, so a forged count cannot ask for more memory than the file
    // could fill.
    uint64_t fixedBytes = materialCount * material::kSize + groupCount * group::kHeadSize +
                          triangleCount * triangle::kSize + vertexCount * vertex::kSize +
                          jointCount * joint::kHeadSize;
    if (fixedBytes > in.Left())
        return false;

    materials.Reserve(static_cast<int>(materialCount));
    for (int i = 0; i < static_cast<int>(materialCount); ++i)
    {
        const uint8_t* p = in.Take(material::kSize);
        if (!p)
            return false;
        vbmMaterial& m = materials.At(i);
        // A name without its terminator is cut to what the field can hold.
        const char* name = reinterpret_cast<const char*>(p + material::kNameAt);
        size_t length = strnlen(name, vbmMaterial::NAME_SIZE - 1);
        std::memcpy(m.name, name, length);
        // Zeroing the rest of the field also supplies the terminator, since length is at most 31.
        std::memset(m.name + length, 0, vbmMaterial::NAME_SIZE - length);
        loadColor(p + material::kAmbientAt, m.ambient);
        loadColor(p + material::kDiffuseAt, m.diffuse);
        loadColor(p + material::kSpecularAt, m.specular);
        loadColor(p + material::kEmissiveAt, m.emissive);
        m.power = LoadLE<float>(p + material::kShininessAt);
        // Load fills this in later; until then FreeTextures must not find an old handle here.
        m.texture = nullptr;
    }

    groups.Reserve(static_cast<int>(groupCount));
    for (int i = 0; i < static_cast<int>(groupCount); ++i)
    {
        const uint8_t* p = in.Take(group::kHeadSize);
        if (!p)
            return false;
        uint16_t n = LoadLE<uint16_t>(p + group::kCountAt);
        // The index list varies in length and is not part of fixedBytes, so it needs its own
        // check.
        const uint8_t* indices = in.Take(uint64_t(n) * group::kIndexSize);
        if (!indices)
            return false;
        vbmGroup& g = groups.At(i);
        // Read as signed: a byte of 255 becomes -1, which drawGroup treats as no texture.
        g.material = static_cast<int8_t>(p[group::kMaterialAt]);
        vornArray<uint16_t>& list = resetList(g.triangles);
        list.Reserve(n);
        for (int k = 0; k < n; ++k)
        {
            uint16_t t = LoadLE<uint16_t>(indices + k * group::kIndexSize);
            // The triangles come later in the file, so the index is tested against the header's
            // count. drawGroup relies on this and does not test again.
            if (t >= triangleCount)
                return false;
            list.Append(t);
        }
    }

    triangles.Reserve(static_cast<int>(triangleCount));
    for (int i = 0; i < static_cast<int>(triangleCount); ++i)
    {
        const uint8_t* p = in.Take(triangle::kSize);
        if (!p)
            return false;
        vbmTriangle& t = triangles.At(i);
        // Only the low 8 bits are kept: 0x0102 becomes 0x02.
        t.flags = static_cast<uint8_t>(LoadLE<uint16_t>(p + triangle::kFlagsAt));
        for (int c = 0; c < 3; ++c)
        {
            t.vertices[c] = LoadLE<uint16_t>(p + triangle::kVerticesAt + 2 * c);
            if (t.vertices[c] >= vertexCount)
                return false;
        }
        loadFloats(p + triangle::kNormalsAt, &t.normals[0][0], 9);
        loadFloats(p + triangle::kSAt, t.s, 3);
        loadFloats(p + triangle::kTAt, t.t, 3);
    }

    vertices.Reserve(static_cast<int>(vertexCount));
    for (int i = 0; i < static_cast<int>(vertexCount); ++i)
    {
        const uint8_t* p = in.Take(vertex::kSize);
        if (!p)
            return false;
        vbmVertex& v = vertices.At(i);
        v.x = LoadLE<float>(p + vertex::kPositionAt);
        v.y = LoadLE<float>(p + vertex::kPositionAt + 4);
        v.z = LoadLE<float>(p + vertex::kPositionAt + 8);
        std::memcpy(v.weights, p + vertex::kWeightsAt, sizeof v.weights);
        // Joint numbers are copied unchecked; SkinVertex tests them against the joint count when
        // it uses them.
        std::memcpy(v.joints, p + vertex::kJointsAt, sizeof v.joints);
    }

    joints.Reserve(static_cast<int>(jointCount));
    for (int i = 0; i < static_cast<int>(jointCount); ++i)
    {
        const uint8_t* p = in.Take(joint::kHeadSize);
        if (!p)
            return false;
        int32_t parent = LoadLE<int32_t>(p + joint::kParentAt);
        uint16_t keyCount = LoadLE<uint16_t>(p + joint::kKeysAt);
        const uint8_t* keyBytes = in.Take(uint64_t(keyCount) * key::kSize);
        // Demanding an earlier parent rules out cycles and lets the joint passes read a parent's
        // matrix that is already finished.
        if (parent < -1 || parent >= i || !keyBytes)
            return false;
        vbmJoint& j = joints.At(i);
        j.parent = parent;
        loadFloats(p + joint::kRotationAt, j.rotation, 3);
        loadFloats(p + joint::kPositionAt, j.position, 3);
        vornArray<vbmKeyframe>& keys = resetList(j.keys);
        // Old tangents would not match the new keys; ComputeTangents makes them afresh.
        resetList(j.tangents);
        keys.Reserve(keyCount);
        for (int k = 0; k < keyCount; ++k)
        {
            const uint8_t* kp = keyBytes + k * key::kSize;
            vbmKeyframe& key = keys.At(k);
            key.time = LoadLE<float>(kp + key::kTimeAt) * fileFps;
            loadFloats(kp + key::kRotationAt, key.rotation, 3);
            loadFloats(kp + key::kPositionAt, key.position, 3);
        }
    }
    // Bytes after the last joint are ignored.
    return true;
}

// Does not release textures, so a model that holds some must go through FreeTextures or their
// handles are lost. The colour is left as it is.
void vbmModel::Clear()
{
    vertices.Clear();
    triangles.Clear();
    groups.Clear();
    materials.Clear();
    joints.Clear();
    fps = EMPTY_FPS;
    time = 1.0f;
    frameCount = EMPTY_FRAME_COUNT;
}

void vbmModel::FreeTextures()
{
    for (int i = 0; i < materials.Count(); ++i)
    {
        vbmMaterial& m = materials.At(i);
        m_vorn->FreeTexture(m.texture);
        m.texture = nullptr;
    }
    // Must come last, because the materials list is the way to the textures.
    Clear();
}

// Makes relativeBind (joint to parent) and absoluteBind (joint to model) in one forward pass.
// Without rotations, a root at x 10 and its child at x 5 give the child an absolute x of 15.
void vbmModel::SetupJoints()
{
    for (int i = 0; i < joints.Count(); ++i)
    {
        vbmJoint& j = joints.At(i);
        EulerToMatrix(j.rotation, j.relativeBind);
        setTranslation(j.relativeBind, j.position);
        if (j.parent < 0)
            copyMatrix(j.relativeBind, j.absoluteBind);
        else
            MatrixConcat(joints.At(j.parent).absoluteBind, j.relativeBind, j.absoluteBind);
    }
    ComputeTangents();
}

// Each key's tangents follow the line through its neighbours, the keys taken
// as a loop; two keys or fewer ease in and out with zero tangents.
void vbmModel::ComputeTangents()
{
    for (int i = 0; i < joints.Count(); ++i)
    {
        vbmJoint& j = joints.At(i);
        vornArray<vbmKeyframe>& keys = ensureList(j.keys);
        vornArray<vbmTangent>& tangents = resetList(j.tangents);
        int n = keys.Count();
        for (int k = 0; k < n; ++k)
            tangents.At(k) = vbmTangent{};
        // The tangents are zeroed before this test, so leaving early still gives one valid pair
        // per key.
        if (n <= 2)
            continue;
        for (int k = 0; k < n; ++k)
        {
            // Adding n keeps the remainder from going negative: with 4 keys, key 0 has key 3
            // before it.
            const vbmKeyframe& prev = keys.At((k + n - 1) % n);
            const vbmKeyframe& cur = keys.At(k);
            const vbmKeyframe& next = keys.At((k + 1) % n);
            float dt1 = cur.time - prev.time;
            float dt2 = next.time - cur.time;
            float dt = dt1 + dt2;
            // Neighbours at the same time give no direction: the key keeps
            // zero tangents instead of dividing by zero.
            if (dt == 0.0f)
                continue;
            vbmTangent& tan = tangents.At(k);
            for (int c = 0; c < 3; ++c)
            {
                float d = next.position[c] - prev.position[c];
                // The slope is scaled by the length of the span on each side, because
                // EvaluateJoint runs s from 0 to 1 in every span. For an inner key with neighbours
                // 10 frames before and 20 after, and a difference of 60, in is 20 and out is 40.
                tan.in[c] = d * dt1 / dt;
                tan.out[c] = d * dt2 / dt;
            }
        }
    }
}

// Poses one joint from its keys. The parent's finalPose must already be set for the same t, so
// call this in index order, as SetFrame does.
void vbmModel::EvaluateJoint(int index, float t)
{
    vbmJoint& j = joints.At(index);
    vornArray<vbmKeyframe>& keys = ensureList(j.keys);
    vornArray<vbmTangent>& tangents = ensureList(j.tangents);
    int n = keys.Count();

    float position[3] = {0.0f, 0.0f, 0.0f};
    // A joint without keys keeps this zero offset and identity rotation, and so stays at its bind
    // position relative to its parent.
    vbmQuaternion rotation = {0.0f, 0.0f, 0.0f, 1.0f};
    if (n > 0)
    {
        int k = findSpan(keys, t);
        if (k >= 0)
        {
            const vbmKeyframe& a = keys.At(k);
            const vbmKeyframe& b = keys.At(k + 1);
            // Keys whose tangents were never computed ease with zero ones.
            const vbmTangent none{};
            const vbmTangent& ta = k < tangents.Count() ? tangents.At(k) : none;
            const vbmTangent& tb = k + 1 < tangents.Count() ? tangents.At(k + 1) : none;
            // findSpan returns only spans of positive length, so the divisor is not zero. Keys at
            // 10 and 20 give s = 0.5 at time 15.
            float s = (t - a.time) / (b.time - a.time);
            float s2 = s * s, s3 = s2 * s;
            // Cubic Hermite weights for the two positions (h1, h2) and the two tangents (h3, h4).
            // At s = 0 only h1 counts and at s = 1 only h2, so the curve passes through its keys;
            // at s = 0.5 they are 0.5, 0.5, 0.125 and -0.125.
            float h1 = 2.0f * s3 - 3.0f * s2 + 1.0f;
            float h2 = 3.0f * s2 - 2.0f * s3;
            float h3 = s3 - 2.0f * s2 + s;
            float h4 = s3 - s2;
            for (int c = 0; c < 3; ++c)
                position[c] = h1 * a.position[c] + h3 * ta.out[c] + h2 * b.position[c] + h4 * tb.in[c];
            vbmQuaternion qa, qb;
            EulerToQuaternion(a.rotation, qa);
            EulerToQuaternion(b.rotation, qb);
            QuaternionSlerp(qa, qb, s, rotation);
        }
        else
        {
            // Outside the keyed range the nearest end is held: the first key before its time, the
            // last key from its own time on.
            const vbmKeyframe& held = t < keys.At(0).time ? keys.At(0) : keys.At(n - 1);
            std::copy(held.position, held.position + 3, position);
            EulerToQuaternion(held.rotation, rotation);
        }
    }

    vbmMatrix m;
    QuaternionToMatrix(rotation, m);
    // QuaternionToMatrix leaves the translation column unset, so it must be filled before m is
    // used.
    setTranslation(m, position);
    // Keys are offsets from the bind pose: the keyed motion is applied first, in the joint's own
    // space, and the bind transform after it.
    MatrixConcat(j.relativeBind, m, j.relativePose);
    if (j.parent < 0)
        copyMatrix(j.relativePose, j.finalPose);
    else
        MatrixConcat(joints.At(j.parent).finalPose, j.relativePose, j.finalPose);
}

void vbmModel::SetFrame(float t)
{
    for (int i = 0; i < joints.Count(); ++i)
    {
        vbmJoint& j = joints.At(i);
        if (t < 0.0f)
        {
            copyMatrix(j.relativeBind, j.relativePose);
            // With finalPose equal to absoluteBind, skinning would leave each vertex where it is.
            copyMatrix(j.absoluteBind, j.finalPose);
        }
        else
            EvaluateJoint(i, t);
    }
    // SkinVertex reads the sign of this time to tell whether the bind pose is showing.
    time = t;
}

void vbmModel::GetVertexWeights(const vbmVertex* v, int jointsOut[4], int weights[4])
{
    for (int i = 0; i < INFLUENCES; ++i)
        jointsOut[i] = v->joints[i];
    if (v->weights[0] == 0 && v->weights[1] == 0 && v->weights[2] == 0)
    {
        weights[0] = FULL_WEIGHT;
        weights[1] = weights[2] = weights[3] = 0;
        return;
    }
    weights[0] = v->weights[0];
    weights[1] = v->weights[1];
    weights[2] = v->weights[2];
    // Weights 50, 30 and 10 leave 10 for the fourth joint. A sum above 100 makes this negative,
    // and SkinVertex stops counting there.
    weights[3] = FULL_WEIGHT - weights[0] - weights[1] - weights[2];
}

// The influences are counted up to the first unusable one and their weights
// are not scaled back to a sum of 1, so a vertex whose counting stops early
// is pulled towards the model's origin; our models keep their leading
// weights at a sum of 100.
void vbmModel::SkinVertex(const vbmVertex* v, float out[3])
{
    int index[INFLUENCES], weight[INFLUENCES];
    GetVertexWeights(v, index, weight);
    const float position[3] = {v->x, v->y, v->z};
    int count = joints.Count();
    // In the bind pose, or without a usable first joint, the stored position is already the
    // answer.
    if (index[0] < 0 || index[0] >= count || time < 0.0f)
    {
        std::copy(position, position + 3, out);
        return;
    }
    int n = 0;
    while (n < INFLUENCES && weight[n] > 0 && index[n] >= 0 && index[n] < count)
        ++n;
    float share[INFLUENCES];
    for (int i = 0; i < n; ++i)
        share[i] = static_cast<float>(weight[i]) / PERCENT;
    // The first joint's index was tested above, so n is 0 only when its weight is not positive;
    // that joint then moves the vertex alone.
    if (n == 0)
    {
        n = 1;
        share[0] = 1.0f;
    }
    out[0] = out[1] = out[2] = 0.0f;
    for (int i = 0; i < n; ++i)
    {
        vbmJoint& j = joints.At(index[i]);
        float local[3], posed[3];
        // Takes the vertex into the joint's bind space and out again through its pose. Without
        // rotations, a vertex at x 12 on a joint bound at x 10 has local x 2, and lands at 22 when
        // the joint is posed at 20.
        InverseTransformPoint(position, j.absoluteBind, local);
        TransformPoint(local, j.finalPose, posed);
        for (int c = 0; c < 3; ++c)
            out[c] += share[i] * posed[c];
    }
}

void vbmModel::Render(float t)
{
    SetFrame(t);
    for (int i = 0; i < groups.Count(); ++i)
        drawGroup(groups.At(i));
}

// A group longer than one batch holds is drawn in several batches.
void vbmModel::drawGroup(vbmGroup& group)
{
    if (!group.triangles)
        return;
    // parse does not check the material number, so the range is tested here.
    vornTexture texture = group.material >= 0 && group.material < materials.Count()
                              ? materials.At(group.material).texture
                              : nullptr;
    vornArray<uint16_t>& list = *group.triangles;
    int total = list.Count();
    for (int done = 0; done < total;)
    {
        int max = 0;
        vornVertex* out = m_vorn->BeginBatch(PRIM_TRIANGLES, texture, MODEL_BLEND, &max);
        // Without room in the batch, done would not advance and the loop would not end, so the
        // rest of the group is skipped.
        if (!out || max <= 0)
            return;
        // max counts triangles, not vertices. With room for 1000, a group of 2500 goes out as
        // 1000, 1000 and 500.
        int n = std::min(max, total - done);
        for (int k = 0; k < n; ++k)
        {
            vbmTriangle& tri = triangles.At(list.At(done + k));
            for (int c = 0; c < 3; ++c, ++out)
            {
                float p[3];
                // Skinning is done per corner, so a vertex shared by several triangles is worked
                // out again for each.
                SkinVertex(&vertices.At(tri.vertices[c]), p);
                *out = vornVertex{p[0], p[1], p[2], color, tri.s[c], tri.t[c]};
            }
        }
        m_vorn->EndBatch(n);
        done += n;
    }
}
