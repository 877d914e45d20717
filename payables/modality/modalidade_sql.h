#pragma once
// The statements of a title's modality rows: the row set with the favoured
// account's fallbacks, its writes and the totals.

#include <QString>

namespace payables::modalidade {

QString SqlTituloModalidade();
QString SqlInsereModalidade();
QString SqlAlteraModalidade();
QString SqlExcluiModalidade();
QString SqlTotalModalidade();

}  // namespace payables::modalidade
