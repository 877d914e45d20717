#pragma once
// The modality form as karvo-screen opens it.

namespace payables::modalidade {

void registraTelas();

}  // namespace payables::modalidade
