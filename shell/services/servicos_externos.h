#pragma once
// The outside services the plug-in and karvo-screen install behind their seams
// (monitoring, slips, traceability, checkout, trip routes, insurers): one list,
// so that the tool runs the screens as the plug-in does.

namespace shell {

void instalaServicosExternos();

}  // namespace shell
