// KARVO_NFE.DESCRICAO_FORMA_EMISSAO: the words of a document's emission form.
#include "package_args.h"
#include "karvo_nfe/texto_codigo.h"
#include "registro.h"

#include <iterator>

namespace hostdb {
namespace {

using packages::karvo_nfe::procura;
using packages::karvo_nfe::Texto;

// DESCRICAO_FORMA_EMISSAO(form): the emission form of an electronic document.
QVariant descricaoFormaEmissao(CallContext& c) {
    // Form 8 has no row. Codes are text because the lookup compares strings.
    static const Texto kFormas[] = {{"1", "Normal"},
                                    {"2", "Contingência FS"},
                                    {"3", "Contingência SCAN"},
                                    {"4", "Contingência DPEC"},
                                    {"5", "Contingência FS-DA"},
                                    {"6", "Contingência SVC-AN"},
                                    {"7", "Contingência SVC-RS"},
                                    {"9", "Contingência off-line"}};
    const QVariant forma = packages::numberArg(c.arg(0));
    // A null form gives a null description without reaching the lookup.
    if (forma.isNull()) return {};
    // The number becomes text to match the codes, 4 as "4"; std::size follows the table, so a new
    // row needs no other change.
    return procura(kFormas, std::size(kFormas), forma.toString());
}

}  // namespace

namespace packages::karvo_nfe {

// Stands outside the unnamed namespace so other files can call it, while the handler stays
// private.
void registraDescricaoFormaEmissao() {
    // The two 1s are the fewest and most arguments accepted.
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_NFE.DESCRICAO_FORMA_EMISSAO"), true, 1, 1, {}, descricaoFormaEmissao},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_nfe
}  // namespace hostdb
