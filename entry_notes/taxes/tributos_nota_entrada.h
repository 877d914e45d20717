#pragma once
// The rules of an entry note's items and taxes that decide numbers and
// refusals: the note's values from its items and settlements, the item
// totals, the checks before an item or a tax row is posted, the nature of
// operation against the supplier's UF, and the generation blocks. An engine:
// no widgets; a refusal comes back as its message.

#include <hostdb/hostdb.h>

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

namespace entry_notes {

// A field of the item's current row, by name.
using Campo = std::function<QVariant(const char*)>;

// "Valor Total" of a description item: unit price by weight in "KG", else by quantity.
double ValorTotalItem(const QString& unidade, double unitario, double peso, double quantidade);

// Money in double to the cent, as two-decimal columns keep it.
double Centavos(double valor);

struct EntradaValores {
    bool servico = true;     // description items; else species items
    bool encerrado = false;  // the automatic note's settlement is closed
    struct Item {
        double valor = 0, peso = 0;
    };
    std::vector<Item> itens;
    struct Acerto {
        double bruto = 0, icmsOrigem = 0;
    };
    std::vector<Acerto> acertos;
    double creditados = 0;     // the withheld IRRF and CSLL
    double totalImpostos = 0;  // the other-taxes list
    int valorLiquidoTotalNota = 0;
    int integracaoInac = 0;
    double descontos = 0, frete = 0, despesasAcessorias = 0, valorIpi = 0;
    double totalProdutos = 0, valorTotal = 0;  // as the note holds them
};

struct ValoresNota {
    double totalProdutos = 0, valorTotal = 0, despesasAcessorias = 0, pesoBruto = 0, pesoLiquido = 0;
};

// The note's values from its items; nothing for an automatic note whose settlement is closed.
std::optional<ValoresNota> CalculaValores(const EntradaValores& e);
// VALOR_TOTAL from the header values; nothing where the header does not decide it.
std::optional<double> ValorTotalCabecalho(const EntradaValores& e);

// The sum of the credited, calculated IRRF and CSLL rows of a note.
double ImpostosCreditados(hostdb::Session& s, const QVariant& nota);

// The UF of a company; empty when there is none.
QString UFEmpresa(hostdb::Session& s, const QVariant& empresa);
// The UF of the city of the entity's rural property (the one given, or any
// when 0), else the entity's own; empty when the entity does not exist.
QString UFEntidade(hostdb::Session& s, const QVariant& entidade, const QVariant& propriedade);

// A typed nature code; 0 when not numeric.
qint64 NumeroNatureza(const QString& texto);
// Empty when the entry nature fits the supplier's and the company's UFs, else the refusal.
QString ValidaNaturezaOperacao(hostdb::Session& s, const QString& natureza, const QVariant& entidade,
                               const QVariant& propriedade, const QVariant& empresa);
// The name of an entry nature.
QString NomeNatureza(hostdb::Session& s, const QString& natureza);

// The default ICMS situation of a new item of the note: code and description, or nothing.
std::optional<std::pair<QString, QString>> SituacaoPadrao(hostdb::Session& s, const QVariant& nota);

// The first missing PIS/COFINS datum of an item, as its message; empty when complete.
QString ValidaPisCofinsItem(hostdb::Session& s, const Campo& campo);
// The checks of a description item before it is posted, in order; empty when it passes.
QString ChecaItemDescricao(hostdb::Session& s, const Campo& campo);
// The id of a fiscal classification code; null when there is none.
QVariant ClassificacaoFiscal(hostdb::Session& s, const QVariant& codigo);

// The credited value of an other-tax row: typed for IRRF (5) and INSS (6), else rate of the base.
double ImpostoCreditado(int tipo, double aliquota, double base, double digitado);
// Whether the type is an entry tax of the country.
bool TipoImpostoValido(hostdb::Session& s, const QVariant& tipo, const QString& codigoPais);
// Types that electronic notes generate and the other-tax dialog refuses.
bool ImpostoAutomatico(int tipo);

// The taxation text of a taxation type (1 to 5); empty otherwise.
QString TextoTributacao(int tipo);

// Runs a generation or calculation routine of the note's taxes as one block
// that commits; a failure leaves the note's earlier rows.
void ExecutaTributacao(hostdb::Session& s, const QString& chamada, const hostdb::Params& params);

}  // namespace entry_notes
