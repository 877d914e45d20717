#pragma once
// The checks of a lot's release for billing, read from the database at the
// moment of the click: pens of the order's receivings that no lot holds, the
// lot's closing in the slaughter, the settlement release of a contract order,
// the order's discount tables, the completeness of the lot's price rows, a
// price row's species and typification, live against dead heads, and the
// price-release and quota check of the lot's prices. Each answers the text
// of its refusal (lines joined by a carriage return), or nothing when it
// passes; the screen shows it. No widgets.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

namespace hostdb {
class Session;
}

namespace purchase {

// The refusal boxes' lines are joined by a single carriage return.
QString linhas(const QStringList& l);

// One line per pen of the order's receivings (order id, company, slaughter
// date) that no lot holds: the pen, " - ( ", the species, " )".
QStringList curraisNaoAlocados(hostdb::Session& s, const QVariant& ordem, const QVariant& empresa,
                               const QVariant& dataAbate);
// The whole warning of the unallocated pens; empty when there is none.
QString avisoCurraisNaoAlocados(const QStringList& currais);

// True when the lot has both its closing date and user.
bool loteEncerradoNoAbate(hostdb::Session& s, const QVariant& lote);
QString avisoLoteNaoEncerrado();

// What the release checks read of the order and the parameters.
struct EntradaLiberacao {
    QVariant ordem, lote, empresa;
    bool pesoMorto = true;
    double utilizaContratoMp = 0;  // purchase parameter, empty 0
    double controleDesconto = 0;
    bool comissaoVisivel = false;
    QVariant valorComissao;  // the order row's
};

// Checks 1 to 3 of the release in their order (contract, discount tables,
// completeness); the first that fails answers its box text.
std::optional<QString> checaContratoDescontosCompletude(hostdb::Session& s, const EntradaLiberacao& e);

// A row of the lot's price grid as check 4 visits it.
struct LinhaGrade {
    QVariant especiePauta, especie;
    QString tipificacao;
};
std::optional<QString> checaLinhasGrade(const std::vector<LinhaGrade>& linhas);

// Checks 5 (live against dead heads of a live-weight order) and 6 (commission).
std::optional<QString> checaVivoMortoComissao(hostdb::Session& s, const EntradaLiberacao& e);

// The price-release and quota check of a lot's prices.
struct LinhaPreco {
    QVariant id, especie;
    double valorUnitario = 0, unitarioCalculado = 0, valorUnitarioOriginal = 0;
};
struct EntradaPrecos {
    QVariant ordem, empresa, uf;
    QDateTime data, dataAbate;  // the order's issue and slaughter dates
    double utilizaLiberacaoPreco = 0, utilizaContratoMp = 0, validarCotaOc = 0, cotaAbateDataDigitacao = 0;
    QString validarCotaMetodo;
    std::vector<LinhaPreco> linhas;
};
struct ResultadoPrecos {
    std::optional<QString> aviso;  // the warning of a refusal
    QString itens;  // what the items' SITUACAO becomes: "A", "L", or "" unchanged
};
ResultadoPrecos validaLiberacaoPrecos(hostdb::Session& s, const EntradaPrecos& e);
// Every item of the order takes the situation letter.
void AtualizaSituacaoItens(hostdb::Session& s, const QVariant& ordem, const QString& letra);

}  // namespace purchase
