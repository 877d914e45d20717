/*
 * Derives everything about emission modes from fixed lists of states. The list builders offer a
 * state's entries, the contingency functions read the same lists to pick the component's constant,
 * and the last step turns a chosen entry back into a code and name. Entries are matched by their
 * text, so a name changed in a builder must change in the matching conversion too.
 */
#include "edoc/consoles/shared/modos_emissao.h"

#include <dfe/componentes.h>

namespace edoc {

namespace {

const QString kSvcAnNFe = QStringLiteral("AC, AL, AP, CE, DF, ES, MG, PA, PB, PI, RJ, RN, RO, RR, RS, SC, SE, SP, TO");
const QString kSvcRsNFe = QStringLiteral("AM, BA, GO, MA, MS, MT, PE, PR");
const QString kSvcSpCTe = QStringLiteral("AP, PE, RR, SP, PR, MG");
const QString kSvcRsCTe =
    QStringLiteral("AC, AL, AM, BA, CE, DF, ES, GO, MA, PA, PB, PI, RJ, RN, RO, SC, SE, TO, MT, MS, RS");
// Holds exactly the states of the two CT-e lists above, which do not overlap. A state added to one
// of them must be added here too, or modoContingenciaCTe answers none for it.
const QString kScanCTe = QStringLiteral(
    "AP, PE, RR, SP, PR, MG,AC, AL, AM, BA, CE, DF, ES, GO, MA, PA, PB, PI, RJ, RN, RO, SC, SE, TO, MT, MS, RS");

}  // namespace

bool ufOcorreEm(const QString& uf, const QString& lista) {
    // Whole items are compared with case, so "sp" is not found; the trim lets items stand with or
    // without a blank after the comma.
    if (uf.size() != 2) return false;
    for (const QString& item : lista.split(QLatin1Char(',')))
        if (item.trimmed() == uf) return true;
    return false;
}

ListaModos modosNFe(const QString& uf) {
    ListaModos l{{QStringLiteral("Normal"), QStringLiteral("FS-DA")}, {}};
    if (ufOcorreEm(uf, kSvcAnNFe)) {
        l.itens << QStringLiteral("SVC-AN");
        l.legendaContingencia = QStringLiteral("Situação SVC-AN");
    } else if (ufOcorreEm(uf, kSvcRsNFe)) {
        l.itens << QStringLiteral("SVC-RS");
        l.legendaContingencia = QStringLiteral("Situação SVC-RS");
    }
    l.itens << QStringLiteral("EPEC");
    return l;
}

ListaModos modosCTe(const QString& uf) {
    ListaModos l{{QStringLiteral("Normal"), QStringLiteral("FS-DA")}, {}};
    if (ufOcorreEm(uf, kSvcSpCTe)) {
        l.itens << QStringLiteral("SVC-SP");
        l.legendaContingencia = QStringLiteral("Situação SVC-SP");
    }
    if (ufOcorreEm(uf, kSvcRsCTe)) {
        l.itens << QStringLiteral("SVC-RS");
        l.legendaContingencia = QStringLiteral("Situação SVC-RS");
    }
    l.itens << QStringLiteral("EPEC") << QStringLiteral("NFF");
    return l;
}

int modoContingenciaNFe(const QString& uf) {
    if (ufOcorreEm(uf, kSvcAnNFe)) return dfe::TspdNFe::moSVCAN;
    if (ufOcorreEm(uf, kSvcRsNFe)) return dfe::TspdNFe::moSVCRS;
    return dfe::TspdNFe::moNormal;
}

std::optional<int> modoContingenciaCTe(const QString& uf) {
    if (!ufOcorreEm(uf, kScanCTe)) return std::nullopt;
    return ufOcorreEm(uf, kSvcSpCTe) ? dfe::TspdCTe::moSVCSP : dfe::TspdCTe::moSVCRS;
}

// The codes belong to the document kind: EPEC is 4 here but 2 for CT-e. A text that matches
// nothing falls back to Normal, code 1.
TFormaEmissao formaEmissaoNFe(int indice, const QString& texto) {
    if (indice == 1) return {5, QStringLiteral("FS-DA"), {}};
    if (texto == QLatin1String("SVC-AN")) return {6, texto, {}};
    if (texto == QLatin1String("SVC-RS")) return {7, texto, {}};
    if (texto == QLatin1String("EPEC")) return {4, texto, {}};
    return {1, QStringLiteral("Normal"), {}};
}

// Replaces only code and name, so whatever else `atual` carries survives the change of mode.
TFormaEmissao formaEmissaoCTe(const QString& nome, TFormaEmissao atual) {
    static const struct {
        const char* nome;
        int codigo;
    } kModos[] = {{"Normal", 1}, {"FS-DA", 5}, {"SVC-RS", 7}, {"SVC-SP", 8}, {"EPEC", 2}, {"NFF", 3}};
    for (const auto& m : kModos)
        if (nome == QLatin1String(m.nome)) {
            atual.codigo = m.codigo;
            atual.descricao = nome;
            return atual;
        }
    return atual;
}

QStringList motivosContingencia(const QString& texto) {
    QStringList out;
    for (const QString& parte : texto.split(QLatin1Char(';')))
        if (!parte.trimmed().isEmpty()) out << parte.trimmed();
    return out;
}

}  // namespace edoc
