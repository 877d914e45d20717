#pragma once
// What happened to a receivable title, read only: its receipts from every
// source, their sums by currency and the summary panel's layout, the borderô
// that negotiated it, its conversions, its credit-bureau listing and its
// cancelled settlements. No widgets.

#include <QString>
#include <QVariant>

namespace hostdb {
class Session;
}

namespace receivables::historico {

// The receipts (parameter sequencial), ordered by date and bank.
extern const char* const kSqlBaixa;
// The configuration's foreign-account switch and the title's first two
// foreign receipt currencies (parameter sequencial_titulo_receber).
extern const char* const kSqlConfigKarvo;
// The settled sums (parameters sequencial, moeda_internacional1, moeda_internacional2).
extern const char* const kSqlResumo;
// The currency symbols of the configuration and of the two receipt currencies
// (parameters moeda_internacional1, moeda_internacional2).
extern const char* const kSqlCifras;
// The exchange rate of a title being typed: for origin 'F' the bound VALOR,
// else the currency's index on HOJE; today's rate on HOJE, or yesterday's
// when that is 0 (parameters HOJE, ORIGEM, VALOR, CODIGO_INDICE).
extern const char* const kSqlCotacao;
// The title's borderô (parameters SEQUENCIAL, SEQUENCIAL_TITULO_RECEBER).
extern const char* const kSqlBordero;
// The conversions the title went into or came from (p_sequencial_titulo_origem),
// the origin items of the conversions in selection list 50, the items of one
// conversion with their destination titles (sequencial_conversao).
extern const char* const kSqlConversao;
extern const char* const kSqlOrigem;
extern const char* const kSqlDestino;
constexpr int kClausulaConversao = 50;
// The titles of the title's credit-bureau item and the item's slip
// (SEQUENCIAL_TITULO_RECEBER).
extern const char* const kSqlOrigemSerasa;
extern const char* const kSqlBoletoSerasa;
// The title's cancelled settlements (CHAVE).
extern const char* const kSqlHistCancelamentoBaixa;

// The currency symbols the summary panel is laid out by.
struct Cifras {
    QString nacional, estrangeira1, estrangeira2, internacional1, internacional2;
    int contaMoedaInternacional = 0;
};
Cifras LeCifras(hostdb::Session& s, const QVariant& moedaInternacional1, const QVariant& moedaInternacional2);

// The summary panel's rows, top to bottom: the column headers, "Original",
// "Atualizado", the national "Liquidado", the two foreign ones, "Em Aberto".
constexpr int kTopoLinhasResumo[] = {0, 14, 28, 42, 57, 72};
// The summary panel: which foreign "Liquidado" rows show, the symbols their
// captions take (empty: caption unchanged), where the "Em Aberto" row goes
// and how high the panel is.
struct LeiauteResumo {
    bool estrangeira1Visivel = true, estrangeira2Visivel = true;
    QString sufixo1, sufixo2;
    int topoRotuloAberto = 0, topoTextoAberto = 0, altura = 0;
};
LeiauteResumo CalculaLeiauteResumo(const Cifras& c);
// A caption with a symbol appended: "Liquidado" + " (" + "US$" + ") ".
QString ComCifra(const QString& caption, const QString& cifra);

}  // namespace receivables::historico
