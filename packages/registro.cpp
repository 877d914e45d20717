/*
 * Maps each routine's upper-cased name to its source file while passing the routine on to the host
 * database; the lookups read that map.
 */
#include "registro.h"

#include <QStringList>

#include <map>

namespace hostdb::packages {
namespace {

// Filled while the library loads, read only afterwards.
std::map<QString, QString>& catalogo() {
    // Built on the first call, so static initializers in other files can register whatever their
    // order.
    static std::map<QString, QString> c;
    return c;
}

// "…/packages/karvo_pec/pkg_lote_abate.cpp" → "karvo_pec/pkg_lote_abate.cpp".
QString arquivoDoFonte(const char* caminho) {
    const QStringList partes = QString::fromUtf8(caminho).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // A lone file name stays whole: one part gives qMax(0, -1) = 0.
    return partes.mid(qMax<qsizetype>(0, partes.size() - 2)).join(QLatin1Char('/'));
}

}  // namespace

void registra(const char* arquivo, Routine rotina) {
    // Must precede the move, which may empty the name; a repeated name replaces the earlier file.
    catalogo()[rotina.name.toUpper()] = arquivoDoFonte(arquivo);
    registerRoutine(std::move(rotina));
}

QString arquivoDaRotina(const QString& nome) {
    const auto it = catalogo().find(nome.toUpper());
    return it == catalogo().end() ? QString() : it->second;
}

std::vector<QString> rotinasDaCamada() {
    std::vector<QString> nomes;
    // Names come out in upper case, as the keys are stored.
    for (const auto& [nome, arquivo] : catalogo()) nomes.push_back(nome);
    return nomes;
}

}  // namespace hostdb::packages
