#pragma once
// The certificate-expiry warning of both consoles: the date beside "Data
// Certificado" and, within the company's notice period, the warning in red.
// Where the date comes from is the console's: the document manager or the
// document components.

#include <QString>

#include <functional>
#include <optional>

class TLabel;

namespace edoc {

inline constexpr int kDiasNotificacaoPadrao = 50;  // qtd_dias_notificacao when null

struct AvisoCertificado {
    QString texto;  // empty: no warning
    bool vermelho = false;  // the date label turns red
};

// The whole days from today (the database's SYSDATE) to the day of `data`
// ("DD/MM/YYYY HH24:MI:SS", the time optional); the database's error when it
// cannot read the date.
int diasParaVencimento(const QString& data);
AvisoCertificado avaliarDiasCertificado(int dias, int diasNotificacao);

// The manager's path of the expiry date of a kind ("nfe", "cte", "mdfe",
// "nfse"), its values percent-encoded.
QString caminhoVencimentoCertificado(const QString& tipo, const QString& grupo, const QString& cnpj,
                                     const QString& cidade);

inline const char* const kFalhaCertificadoManager =
    "Não foi possível localizar o certificado digital. Favor verifique o cadastro no Manager eDoc!";
inline const char* const kFalhaCertificadoComponentes =
    "Não foi possível localizar o certificado digital. Favor verifique o parâmetro \"caminho do certificado\"!";

struct RotulosCertificado {
    TLabel* lblInfoDataCertificado = nullptr;
    TLabel* lblInfoCertificado = nullptr;
};

// The check itself. `dataVencimento` answers the date text (empty: not
// found) or throws; any failure shows `mensagemFalha`, a carriage return
// and the error, and the console goes on.
void verificarVencimentoCertificado(const RotulosCertificado& rotulos, int diasNotificacao,
                                    const std::function<QString()>& dataVencimento, const QString& mensagemFalha);

}  // namespace edoc
