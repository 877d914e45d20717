#pragma once
// The calling convention of the host's plug-in entry points, shared by the
// host program and the plug-ins. Every plug-in exports, as extern "C":
//
//   DBSync(ignored, handle, ignored)   hands over the host's open session
//   Ex_F_<screen>(ignored, modal)      opens the plug-in's screen; modal: non-zero
//   LibExit()                          before the host unloads the plug-in
//
// The ignored arguments are null. An exception thrown by an entry point
// reaches the host.

namespace hostdb {
class Session;
}

namespace host {

using DBSyncFn = void (*)(void* ignored, hostdb::Session* handle, void* ignored2);
using OpenScreenFn = void (*)(void* ignored, unsigned char modal);
using LibExitFn = void (*)();

inline constexpr const char* DBSyncName = "DBSync";
inline constexpr const char* LibExitName = "LibExit";

}  // namespace host

// Marks an entry point of a plug-in for export.
#define KARVO_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))
