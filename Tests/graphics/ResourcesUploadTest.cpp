/*
 * Follows assets from request to GPU and back. Init uploads the defaults, while a requested mesh
 * arrives some passes later through ProcessTask and FindAsset. Shutdown then has to free the GL
 * objects while the context is still there.
 */
#include "GLTestContext.h"
#include "MessageRecorder.h"
#include "TestGameFolder.h"

#include "graphics/GraphicsManager.h"
#include "graphics/Mesh.h"
#include "graphics/Texture.h"
#include "objects/ResourcesManager.h"

#include <chrono>
#include <thread>

namespace
{
class ResourcesUpload : public GLTest
{
protected:
    TestGameFolder folder;
    MessageRecorder messages;
};
}

TEST_F(ResourcesUpload, InitUploadsDefaultsAndTasksUploadLoadedAssets)
{
    GraphicsManager graphics;
    auto resources = std::make_unique<ResourcesManager>();
    resources->Init();
    auto* defaultTexture = static_cast<Texture*>(resources->GetDefaultAsset(TextureAsset));
    auto* defaultMesh = static_cast<Mesh*>(resources->GetDefaultAsset(MeshAsset));
    EXPECT_TRUE(defaultTexture->IsUploaded());
    EXPECT_EQ(defaultMesh->GetIndexCount(), 36u);
    EXPECT_TRUE(defaultMesh->IsCreated());
    EXPECT_EQ(resources->GetReferenceCount("Loading01.DDS"), 1) << "run-long assets are requested";

    resources->GetAsset(MeshAsset, "Quad.obj");
    Mesh* quad = nullptr;
    // The wait is bounded: after 5000 passes of at least 1 ms each, a mesh that never arrives
    // fails the assertion below instead of hanging the test.
    for (int frame = 0; frame < 5000 && !(quad && quad->IsCreated()); ++frame)
    {
        graphics.ProcessTask();
        Asset* held = resources->FindAsset("Quad.obj");
        // A default asset found under this name does not count. The default mesh is already
        // created, so accepting it would end the loop before Quad.obj was loaded.
        quad = held && !held->isDefault ? static_cast<Mesh*>(held) : nullptr;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_NE(quad, nullptr);
    EXPECT_TRUE(quad->IsCreated()) << "uploaded by a graphics task";
    EXPECT_TRUE(defaultMesh->replaced) << "holders of the default are told to look again";
    GLint enabled = 0;
    glBindVertexArray(quad->GetVertexArray());
    glGetVertexAttribiv(3, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
    EXPECT_EQ(enabled, 1) << "tangents on attribute 3";
    const unsigned vertexArray = quad->GetVertexArray();
    quad->Upload();
    EXPECT_EQ(quad->GetVertexArray(), vertexArray) << "a second upload reuses the objects";

    // This gives back the one reference GetAsset took, so the manager has nothing left to report
    // at the end.
    resources->ReleaseAsset("Quad.obj");
    resources->Shutdown();
    EXPECT_FALSE(defaultTexture->IsUploaded()) << "GL objects go while the context lives";
    resources.reset();
    EXPECT_EQ(messages.Count("Resources not unloaded!"), 0);
}
