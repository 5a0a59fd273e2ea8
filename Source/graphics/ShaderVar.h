#pragma once

#include <string>

class Deserializer;
class ShaderProgram;
class Texture;

/// One uniform declared by a ShaderData file.
class ShaderVar
{
public:
    explicit ShaderVar(const std::string& name) : name(name) {}
    virtual ~ShaderVar() = default;
    /// Looks the name up in the program and stores the location.
    int GetLocation(ShaderProgram* program);
    /// Sets the uniform at the stored location.
    virtual void Upload() {}
    /// Writes the variable as the next sibling element.
    virtual void Serialize(Deserializer&) {}

    /// The texture unit the next texture variable takes.
    static inline int textureUnit = 0;

    int location = -1;
    std::string name;
    bool overridden = false;
};

class FloatShaderVar : public ShaderVar
{
public:
    using ShaderVar::ShaderVar;
    void Upload() override;
    void Serialize(Deserializer& writer) override;
    float value = 0;
};

class IntShaderVar : public ShaderVar
{
public:
    using ShaderVar::ShaderVar;
    void Upload() override;
    void Serialize(Deserializer& writer) override;
    int value = 0;
};

class Vec2ShaderVar : public ShaderVar
{
public:
    using ShaderVar::ShaderVar;
    void Upload() override;
    void Serialize(Deserializer& writer) override;
    float x = 0, y = 0;
};

class Vec3ShaderVar : public ShaderVar
{
public:
    using ShaderVar::ShaderVar;
    void Upload() override;
    void Serialize(Deserializer& writer) override;
    float x = 0, y = 0, z = 0;
};

class Mat4x4ShaderVar : public ShaderVar
{
public:
    using ShaderVar::ShaderVar;
};

class Mat3x3ShaderVar : public ShaderVar
{
public:
    using ShaderVar::ShaderVar;
};

class TextureShaderVar : public ShaderVar
{
public:
    TextureShaderVar(const std::string& name, const std::string& fileName);
    ~TextureShaderVar() override;
    void Upload() override;
    Texture* texture = nullptr;
    std::string fileName;
};
