#pragma once

// What the browser engine needs before the application object is made. The
// engine itself is loaded when a browser window first opens.
namespace EngineEnvironment {

// The shared OpenGL contexts that the engine renders with, as it asks; and,
// for the effective user root only (CI, containers), the engine's sandbox
// switched off, since Chromium refuses to start it as root.
void prepare();

} // namespace EngineEnvironment
