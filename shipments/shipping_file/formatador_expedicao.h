#pragma once
// The writer of a note's shipping file: the data query built from the
// client's layout (each field a column of the data view, named by its quoted
// description), the value steps of the database (number, date and time, pad)
// and the rules of the six kinds (T "," P ";" F fixed I "|" J JSON E CSV).
// No widgets.

#include "shipments/shipping_file/arquivo_expedicao.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <stdexcept>

class TField;
class TQuery;

namespace edoc::expedicao {

// The value steps, each one statement of the database.
QString formatarNumeroPorMascara(const QString& mascara, const QVariant& numero);
QString formatarDataPorMascara(const QString& data, const QString& mascara);
void completarTextoFormato(const QString& formato, const QVariant& valor, QString& resultado);

// How a value step is had for one cell.
enum class Passo { Numero, DataHora, Completar };
class PassosValor {
public:
    virtual ~PassosValor() = default;
    virtual QString passo(Passo p, int coluna, const TField& campo, const QString& formato) = 0;
};
// A statement per cell.
class PassosPorCelula : public PassosValor {
public:
    QString passo(Passo p, int coluna, const TField& campo, const QString& formato) override;
};

// One field of a layout, in order.
struct CampoLayout {
    QString campo, descricao, formato;
};
QList<CampoLayout> camposLayout(TQuery& campos);

// A field the data query refuses: its position and name, and why.
struct ErroCampoLayout : std::runtime_error {
    ErroCampoLayout(const QString& atual, const QString& motivo);
    QString atual;
};

// The data query of a note (parameter ID_NOTA_FISCAL). CAMPO must be a column
// of the data view and DESCRICAO holds no double quote; otherwise throws.
QString montarConsultaDados(const QList<CampoLayout>& campos);

// The extension of a kind: ".txt", ".json", ".csv"; empty for another letter.
QString extensaoTipo(const QString& tipo);

// The formats of the layout's columns by position, read once.
QStringList formatosLayout(double idLayout);

// Writes the rows of `dados` (open) from its first row to `caminho` by kind
// `tipo`; only the first `colunas` columns are the file's. `campoAtual` names
// the column being formatted ("n - NAME"). Throws on a failing step or write.
void formatarArquivoExpedicao(TQuery& dados, const QString& tipo, const QStringList& formatos, int colunas,
                              const QString& caminho, PassosValor& passos, QString& campoAtual);

// The value steps of the whole file computed by the data query itself, a
// column per step a field needs; a step the query does not hold goes by a
// statement. Returns the open query, or nothing when it cannot be opened.
struct DadosComPassos {
    std::unique_ptr<TQuery> consulta;
    std::unique_ptr<PassosValor> passos;
};
DadosComPassos dadosComPassos(const QString& consultaDados, TQuery& dados, const QString& tipo,
                              const QStringList& formatos, double idNotaFiscal);

// The file of one note: built, queued to each billing address of the client
// and deleted. Every problem ends in a red line of the console's log.
void enviarArquivoExpedicao(ConsoleExpedicao& console, const DadosArquivo& dados);

}  // namespace edoc::expedicao
