// GlFunctions: the OpenGL entry points the renderer uses, loaded through SDL at context creation.
// Only calls that OpenGL ES 3.0 also has are listed, so the same renderer can serve phones.
#pragma once

#define GL_GLEXT_PROTOTYPES 1
#include <SDL_opengl.h>

#include <string>

namespace cb {

// clang-format off
#define CB_GL_FUNCTIONS(X) \
    X(GetString, glGetString) \
    X(GetIntegerv, glGetIntegerv) \
    X(GetError, glGetError) \
    X(Viewport, glViewport) \
    X(Scissor, glScissor) \
    X(Enable, glEnable) \
    X(Disable, glDisable) \
    X(Clear, glClear) \
    X(ClearColor, glClearColor) \
    X(BlendFuncSeparate, glBlendFuncSeparate) \
    X(DepthMask, glDepthMask) \
    X(DepthFunc, glDepthFunc) \
    X(CullFace, glCullFace) \
    X(FrontFace, glFrontFace) \
    X(ReadPixels, glReadPixels) \
    X(PixelStorei, glPixelStorei) \
    X(Finish, glFinish) \
    X(GenTextures, glGenTextures) \
    X(DeleteTextures, glDeleteTextures) \
    X(BindTexture, glBindTexture) \
    X(TexImage2D, glTexImage2D) \
    X(TexImage3D, glTexImage3D) \
    X(TexParameteri, glTexParameteri) \
    X(ActiveTexture, glActiveTexture) \
    X(GenerateMipmap, glGenerateMipmap) \
    X(GenBuffers, glGenBuffers) \
    X(DeleteBuffers, glDeleteBuffers) \
    X(BindBuffer, glBindBuffer) \
    X(BufferData, glBufferData) \
    X(GenVertexArrays, glGenVertexArrays) \
    X(DeleteVertexArrays, glDeleteVertexArrays) \
    X(BindVertexArray, glBindVertexArray) \
    X(EnableVertexAttribArray, glEnableVertexAttribArray) \
    X(VertexAttribPointer, glVertexAttribPointer) \
    X(CreateShader, glCreateShader) \
    X(ShaderSource, glShaderSource) \
    X(CompileShader, glCompileShader) \
    X(GetShaderiv, glGetShaderiv) \
    X(GetShaderInfoLog, glGetShaderInfoLog) \
    X(DeleteShader, glDeleteShader) \
    X(CreateProgram, glCreateProgram) \
    X(AttachShader, glAttachShader) \
    X(LinkProgram, glLinkProgram) \
    X(BindAttribLocation, glBindAttribLocation) \
    X(GetProgramiv, glGetProgramiv) \
    X(GetProgramInfoLog, glGetProgramInfoLog) \
    X(DeleteProgram, glDeleteProgram) \
    X(UseProgram, glUseProgram) \
    X(GetUniformLocation, glGetUniformLocation) \
    X(Uniform1i, glUniform1i) \
    X(Uniform1f, glUniform1f) \
    X(Uniform2f, glUniform2f) \
    X(Uniform3f, glUniform3f) \
    X(Uniform4f, glUniform4f) \
    X(UniformMatrix3fv, glUniformMatrix3fv) \
    X(UniformMatrix4fv, glUniformMatrix4fv) \
    X(DrawElements, glDrawElements) \
    X(DrawArrays, glDrawArrays) \
    X(GenFramebuffers, glGenFramebuffers) \
    X(DeleteFramebuffers, glDeleteFramebuffers) \
    X(BindFramebuffer, glBindFramebuffer) \
    X(FramebufferTexture2D, glFramebufferTexture2D) \
    X(CheckFramebufferStatus, glCheckFramebufferStatus) \
    X(DrawBuffers, glDrawBuffers) \
    X(ReadBuffer, glReadBuffer) \
    X(PolygonOffset, glPolygonOffset)
// clang-format on

// Pointers are typed from the prototypes (unevaluated), so nothing links against libGL directly.
struct Gl {
#define CB_GL_MEMBER(member, function) decltype(&::function) member = nullptr;
    CB_GL_FUNCTIONS(CB_GL_MEMBER)
#undef CB_GL_MEMBER

    // Loads every entry point from the current context; false with the first missing name.
    bool Load(std::string* missing);
};

}  // namespace cb
