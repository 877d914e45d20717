#pragma once
// The settlement e-mail as the outbox holds it: the texts of notification
// process 8 with the statement's placeholders replaced, and the outbox row
// written with every attachment in one transaction. No widgets.

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <vector>

class TQuery;

namespace hostdb {
class Session;
}

namespace purchase {

// Process 8's sender, subject and message (first text), by nothing.
extern const char* const kParametrosEmailAcerto;
// The lots listed under key 1 that belong to the order, ascending, each once.
extern const char* const kLotesEmailAcerto;

// The values the mailing takes from the first row of the statement.
struct DadosEmailAcerto {
    QString dataAbate;
    QString nomeFantasiaEmpresa;
    QString cidadeEmpresa;
    QString ufEmpresa;
    QString pecuarista;
    QString emailComprador;
    QString emailPecuarista;
};

// The e-mail columns of the statement's current row; a missing column is empty.
DadosEmailAcerto dadosEmailAcerto(const TQuery& relatorio);

// Every placeholder replaced; "<NOME_PECUARISTA>" only in the message.
QString substituiMarcadores(const QString& texto, const DadosEmailAcerto& d, bool mensagem);
// The subject when the configured one is empty after replacement.
QString assuntoPadraoAcerto(double ordem);

struct AnexoNotificacao {
    QString nome;  // without directory
    QByteArray conteudo;
};

struct NotificacaoAcerto {
    QVariant idProcesso;
    QString remetente;
    QString destinatario;
    QString assunto;
    QString mensagem;
    QVariant codigoEmpresa;
    std::vector<AnexoNotificacao> anexos;
};

// The outbox row (kind 'E', not sent) and its attachments, all or nothing;
// returns the row's id.
double gravaNotificacaoAcerto(hostdb::Session& s, const NotificacaoAcerto& n);

// A file read whole; raises with its name when it cannot be read.
QByteArray conteudoArquivo(const QString& caminho);

// The layout-H waybill's query of a lot turned into the query of the order's
// lots (:ID_ORDEM_COMPRA_GADO): those listed under key 1 when
// :FILTRA_LOTE_ABATE is 1, else all of them.
QString romaneioDaOrdem(const char* sqlDoLote);

}  // namespace purchase
