#pragma once
// The bank-slip REST service: registering receivable titles as slips,
// fetching and storing each registered title's PDF, printing or opening the
// PDF of several titles, and discarding a failed slip. Every title handled is
// logged (KARVO_FIN.PKG_HISTORICO_PLUGBOLETO.INSERIR_LOG); headers never are.
// The database work runs on the shared connection ("Data_Base").

#include <QString>

class QTextEdit;
class TDataSet;

namespace integracao::boletos {

// Settings of the database (its settings file): the service's host and its
// collection host per environment ("host" or "host:port"; always HTTPS), the
// software house's registration number and API token (stored encrypted with
// the key of edoc/key), the assignor number sent when the titles carry none,
// the pause before a PDF is asked for (milliseconds, 100 unless set), and
// extra CA certificates (PEM) trusted for the service.
inline constexpr const char* kServidorSetting = "plugboleto/servidor";
inline constexpr const char* kServidorCobrancaSetting = "plugboleto/servidor_cobranca";
inline constexpr const char* kServidorHomologacaoSetting = "plugboleto/servidor_homologacao";
inline constexpr const char* kServidorCobrancaHomologacaoSetting = "plugboleto/servidor_cobranca_homologacao";
inline constexpr const char* kCnpjShSetting = "plugboleto/cnpj_sh";
inline constexpr const char* kTokenShSetting = "plugboleto/token_sh";
inline constexpr const char* kCnpjCedenteSetting = "plugboleto/cnpj_cedente";
inline constexpr const char* kEsperaSetting = "plugboleto/espera_ms";
inline constexpr const char* kCaSetting = "integracao/ca_file";

inline constexpr const char* kNomeArquivoImpressao = "VALDRANEPlugBoleto.pdf";

// Registers every title of the dataset without an integration id. With a
// pane the errors go there in red and the successes in green; without one
// the errors end the operation.
void IncluiBoletosPlugBoleto(TDataSet& titulos, TDataSet& observacaoBanco, QTextEdit* painel);
// For every title with an integration id, fetches its PDF and, by `origem`
// ("E-DOC": when the title has none stored yet; "TITULOS_RECEBER": always),
// stores it; `sistemaOrigem` "FINANCEIRO" or "GESTAO_VENDAS".
void BaixaBoletosPlugBoleto(TDataSet& titulos, const QString& sistemaOrigem, const QString& justificativa,
                            const QString& origem);
// One PDF with the slips of every title with an integration id, written to
// `pasta` (the slips' private folder when empty) as kNomeArquivoImpressao and
// then, by `acao`, printed ("Print") or opened ("Open") through the shell.
// Returns the file.
QString ImprimeBoletosPlugBoleto(TDataSet& titulos, const QString& acao, const QString& pasta, QTextEdit* painel);
// Asks the service to discard that slip.
void DescartaBoletoPlugBoleto(TDataSet& titulos, const QString& idIntegracao);

}  // namespace integracao::boletos
