#pragma once
// The checks a modality row passes before it is stored, in order; the first
// that fails gives its one message and nothing of the row changes. The
// values some checks write (account digits, the account type of a PIX row,
// the slip's bank) reach the row only when every check passes.

#include <QString>
#include <QVariantMap>

#include <optional>

namespace payables::modalidade {

struct Recusa {
    enum Tipo { Aviso, Erro };
    Tipo tipo = Aviso;
    QString texto;
    // The column whose control takes the focus (empty: none).
    QString foco;
};

struct ContextoLinha {
    QString leiautePagfor;       // layout of the paying bank ("CNAB 240" ...)
    bool validarCnpjCpf = false; // configuration validar_cnpj_cpf is 1
    double carteira = 0;         // the title's wallet: net value today less payments without a modality
    double outrasLinhas = 0;     // the title's other rows not rejected
    double valorTitulo = 0, valorAberto = 0, valorAtualizado = 0;
};

// Checks the row (upper-case column names) and, when it passes, writes the
// values the checks derive into it.
std::optional<Recusa> VerificaLinha(QVariantMap& linha, const ContextoLinha& c);

// The favoured party's CPF or CNPJ by its person type, when configured.
std::optional<Recusa> ValidaDocumentoFavorecido(const QVariantMap& linha, bool validar);

}  // namespace payables::modalidade
