#pragma once
// The rules behind a title's slip actions that need no screen: the batch
// question, the inconsistency text of an account not homologated, the number
// a complementary or substitute title is proposed, the title's remittance
// type, and the bank-slip service the API route talks to.

#include <QDate>
#include <QString>
#include <QVariant>

class TQuery;
class QTextEdit;

namespace hostdb {
class Session;
}

namespace receivables::slips {

// "Confirma a geração do(s) boleto(s) do(s) Título(s) selecionado(s)?" for n titles.
QString PerguntaLoteBoletos(int n);

// The batch's text for a title whose account is not homologated for slips.
QString TextoContaNaoHomologada(const QString& numeroConta, const QVariant& idCobranca);

// A count read from a grid cell: a whole number, anything else 0.
int InteiroOuZero(const QVariant& v);
// A "Gerado" cell shows the button of its inconsistencies.
bool MostraBotaoInconsistencia(const QVariant& gerado, const QVariant& qtdeInconsistencias);

// A title number cut by the company's separator ("/" and "-" count as it).
struct PartesNumeroTitulo {
    QString prefixo, sufixo;
    qlonglong parcela = 1;
};
PartesNumeroTitulo PartesNumero(const QString& numero, const QString& separador);

// The number proposed for a new title made from the title: its instalment
// plus one (formatted by the company), the first not taken by a title of the
// same company, client and title kind.
QString NumeroTituloComplementar(hostdb::Session& s, const QVariant& titulo);

// 'PB' for a collection kind with a bank-slip service agreement, else the remittance
// type of the title's account ('PM' and 'PA' go through the service).
QString TipoRemessaTitulo(hostdb::Session& s, const QVariant& titulo);
bool RemessaPorApi(const QString& tipo, bool visualizar);

// The slip observation: the account's when it uses its own, else the bank's
// (parameters BANCO, SEQUENCIAL_CONTA_CORRENTE).
extern const char* const kSqlObservacaoBoleto;

// The message of a route this installation cannot serve yet.
QString ApiIndisponivel();

// The bank-slip service: registers the titles of the parameter rows (errors
// in red in the pane, or raised without one), fetches their PDFs and stores
// them by origin, prints or opens the PDF of several titles, discards a
// failed slip. The installation registers its client; without one the
// callers refuse before writing anything.
class BoletoApi {
public:
    virtual ~BoletoApi() = default;
    virtual void IncluiBoletosPlugBoleto(TQuery* titulos, TQuery* observacaoBanco, QTextEdit* painel) = 0;
    virtual void BaixaBoletosPlugBoleto(TQuery* titulos, const QString& sistemaOrigem, const QString& justificativa,
                                        const QString& origem) = 0;
    virtual void ImprimeBoletosPlugBoleto(TQuery* titulos, const QString& acao, const QString& pasta,
                                          QTextEdit* painel) = 0;
    virtual void DescartaBoletoPlugBoleto(TQuery* titulos, const QString& idIntegracao) = 0;
};
BoletoApi* boletoApi();
// Returns the previous one.
BoletoApi* setBoletoApi(BoletoApi* api);

}  // namespace receivables::slips
