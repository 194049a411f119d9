/*
 * Checks meshes, materials, textures and sprites as plain data, with no harness, scene or game
 * object. The tests cover what each asset derives from its input, such as bounds, normals and
 * texture coordinates, and which input it refuses. They also pin down sharing: primitive meshes
 * are handed out as one object, while a material instance is separate from its source.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

TEST(Mesh, PrimitivesHaveTheirSizeAndValidTriangles) {
  struct Case {
    PrimitiveType type;
    Vector3 size;
  } cases[] = {{PrimitiveType::Cube, {1, 1, 1}},     {PrimitiveType::Sphere, {1, 1, 1}},
               {PrimitiveType::Cylinder, {1, 2, 1}}, {PrimitiveType::Capsule, {1, 2, 1}},
               {PrimitiveType::Quad, {1, 1, 0}},     {PrimitiveType::Plane, {10, 0, 10}}};
  // Sizes are full extents around the origin: cylinder and capsule are 2 high, the plane is 10 by
  // 10 and flat in y, and the quad is flat in z.
  for (const Case& c : cases) {
    auto m = Mesh::Primitive(c.type);
    SCOPED_TRACE(m->Name());
    EXPECT_TRUE(Vector3::Approximately(m->GetBounds().size(), c.size, 1e-3f)) << m->GetBounds().size().ToString();
    EXPECT_TRUE(Vector3::Approximately(m->GetBounds().center, Vector3::zero(), 1e-3f));
    EXPECT_GT(m->TriangleCount(), 0);
    // Normals and texture coordinates run parallel to the vertices, and the loop below indexes
    // normals with vertex indices.
    EXPECT_EQ(m->Normals().size(), m->Vertices().size());
    EXPECT_EQ(m->Uv().size(), m->Vertices().size());
    // Every triangle's winding agrees with its vertex normals (front faces outward).
    const auto& v = m->Vertices();
    const auto& t = m->Triangles();
    int wrong = 0;
    for (size_t i = 0; i < t.size(); i += 3) {
      // The cross product of two edges points out of the front face. A negative dot product with
      // the vertex normal means that the triangle is wound the wrong way round.
      Vector3 face = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
      if (face.SqrMagnitude() < 1e-12f) continue;  // degenerate at a pole
      if (Vector3::Dot(face, m->Normals()[t[i]]) < 0) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
  }
  // This compares pointers: both calls return the same mesh, so a change made through one would
  // show in the other.
  EXPECT_EQ(Mesh::Primitive(PrimitiveType::Cube), Mesh::Primitive(PrimitiveType::Cube));
}

TEST(Mesh, BuiltInCodeRefusesBadTriangles) {
  Mesh m("tri");
  m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
  // Two indices do not make a triangle. In the next line index 3 is out of range for three
  // vertices.
  EXPECT_FALSE(m.SetTriangles({0, 1}));
  EXPECT_FALSE(m.SetTriangles({0, 1, 3}));
  EXPECT_TRUE(m.SetTriangles({0, 1, 2}));
  m.RecalculateNormals();
  // The edges (0,1,0) and (1,0,0) have the cross product (0,0,-1), so this order faces back.
  EXPECT_TRUE(Vector3::Approximately(m.Normals()[0], Vector3::back()));
  EXPECT_TRUE(Vector3::Approximately(m.GetBounds().max(), {1, 1, 0}));
}

TEST(Material, InstanceIsAnIndependentCopyAndAliasesMainProperties) {
  Material shared("Unlit/Color");
  shared.SetColor(Color::red());
  shared.SetFloat("_Alpha", 0.5f);
  auto inst = shared.CreateInstance();
  // The unnamed colour calls use the _Color property, so this named write is what GetColor returns
  // for the instance. _MainTex and MainTexture are tied together in the same way.
  inst->SetColor("_Color", Color::blue());
  inst->SetFloat("_Alpha", 1.0f);
  EXPECT_EQ(shared.GetColor(), Color::red());
  EXPECT_EQ(inst->GetColor(), Color::blue());
  EXPECT_FLOAT_EQ(shared.GetFloat("_Alpha"), 0.5f);
  EXPECT_EQ(inst->ShaderName(), "Unlit/Color");
  EXPECT_EQ(inst->Name(), "Unlit/Color (Instance)");
  auto tex = std::make_shared<Texture2D>(2, 2, "t");
  inst->SetTexture("_MainTex", tex);
  EXPECT_EQ(inst->MainTexture(), tex);
  EXPECT_EQ(shared.MainTexture(), nullptr);
  EXPECT_FALSE(shared.HasProperty("_Missing"));
  // A missing property reads as 0, so HasProperty is the way to tell it from one that is set to 0.
  EXPECT_FLOAT_EQ(shared.GetFloat("_Missing"), 0.0f);
}

TEST(Texture, PixelsAndSprites) {
  auto tex = std::make_shared<Texture2D>(64, 32, "atlas");
  tex->SetPixel(3, 4, Color::red());
  tex->SetPixel(-1, 99, Color::red());  // outside: ignored
  EXPECT_EQ(tex->GetPixel32(3, 4), Color32(255, 0, 0, 255));
  // The texture needs 64 x 32 = 2048 pixels, so an array of 10 is refused.
  EXPECT_FALSE(tex->SetPixels32(std::vector<Color32>(10)));
  uint32_t v = tex->Version();
  tex->Apply();
  // The number has to differ after Apply; the test does not ask by how much.
  EXPECT_NE(tex->Version(), v);
  EXPECT_FALSE(tex->LoadImage(std::vector<uint8_t>{1, 2, 3}));  // no decoder headless

  // The 32 pixel square at 32 pixels per unit is 1 unit wide, and a pivot of (0, 0) puts its
  // corner at the origin. In texture coordinates it starts at 16/64 = 0.25 and is 32/64 = 0.5
  // wide. The sprite takes its name from the texture.
  auto sp = Sprite::Create(tex, Rect(16, 0, 32, 32), {0, 0}, 32, {2, 3, 4, 5});
  EXPECT_EQ(sp->name, "atlas");
  Bounds b = sp->GetBounds();
  EXPECT_TRUE(Vector3::Approximately(b.min(), {0, 0, 0}));
  EXPECT_TRUE(Vector3::Approximately(b.max(), {1, 1, 0}));
  Rect uv = sp->UvRect();
  EXPECT_FLOAT_EQ(uv.x, 0.25f);
  EXPECT_FLOAT_EQ(uv.width, 0.5f);
  auto whole = Sprite::Create(tex);
  EXPECT_EQ(whole->rect, Rect(0, 0, 64, 32));
}

}  // namespace
