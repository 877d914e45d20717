#pragma once
// The machinery of document models kept in KARVO.MODELO_DOCUMENTO: the
// datasets built from a model's stored queries, kept by name, and the text
// models filled from them (one document per row of the root queries) and
// printed or handed out for viewing. The report models are in
// relatorio_modelo.h. No widgets: the screens ask and show.

#include "edoc/prints/models/arquivos_modelo.h"
#include "edoc/prints/models/erro_modelo.h"
#include "edoc/prints/models/programas.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class TDataSet;
class TField;
class TDataSource;
class TParam;
class TQuery;

namespace modelos {

// One row of KARVO.MODELO_DOCUMENTO.
struct ModeloDocumento {
    double id = 0;
    QString descricao;
    QString tipo;  // "R": a report model; any other value: a text model
    QString nomeArquivo;
    QByteArray modelo;
    bool relatorio() const { return tipo == QLatin1String("R"); }
};

// The model at the current row of a dataset with the table's columns.
ModeloDocumento modeloDoRegistro(const TDataSet& registro);
// The bytes of a MODELO column (a blob, or text).
QByteArray conteudoModelo(const TField& campo);

// A stored query of a model that is not a look-up.
struct ConsultaModelo {
    QString nome;
    QString master;  // the master's NOME; empty for a root query
    QString comando;
    bool raiz() const { return master.isEmpty(); }
};

// The model's stored queries that are not look-ups, roots first.
std::vector<ConsultaModelo> consultasDoModelo(double id);

// The datasets of a model: per stored query the query prefixo + NOME and the
// data source "RBds_" + NOME, owned by `dono` and found again by name.
class ConsultasModelo {
public:
    explicit ConsultasModelo(QObject* dono, QString prefixo = QStringLiteral("RBqry_"));
    // Run on each query as it is made, before its data source.
    using AoCriar = std::function<void(TQuery& consulta, const ConsultaModelo& origem)>;

    void CriaConsultasModelo(double id, const AoCriar& aoCriar = {});
    // Takes the datasets of the model's queries off the owner; names that are
    // not there are skipped.
    void LiberaConsultasModelo(double id);

    TQuery* consulta(const QString& nome) const;
    TDataSource* fonte(const QString& nome) const;
    const QString& prefixo() const { return prefixo_; }
    QObject* dono() const { return dono_; }

private:
    QObject* dono_;
    QString prefixo_;
};

// What the parameterised screen does to each query it makes: every parameter
// of the model (internal ones too) types the query's parameter of that name
// ("Caracter" text, "Numérico" number, "Data" date and time) and, unless
// internal, gives it VALOR_DEFAULT. Failures are ignored.
void ligaParametrosModelo(TQuery& consulta, double id);

// A value given to a query's parameter as its type asks: a number from a
// text in either decimal notation, a date from "dd/mm/yyyy"; empty is Null.
void atribuiValor(TParam& parametro, const QVariant& valor);

// The text models of a screen: their files live in a private folder that
// goes with this object.
class DocumentosTexto {
public:
    explicit DocumentosTexto(Configuracao configuracao);
    ~DocumentosTexto();

    Impressora& impressora() { return impressora_; }
    const Configuracao& configuracao() const { return c_; }

    // "OPENOFFICE" when the converter answers, else "NENHUM".
    QString DetectaEditorTexto() const;

    // Writes the model's file (a .doc or .docx is converted to ODT first) and
    // fills one document per row of its root queries, in their order (one
    // copy of the model when it has none); the documents of the run are
    // added to documentos(). Throws ErroModelo (an empty file name among
    // them) before anything is written for it.
    QStringList PreencheDocumento(const ModeloDocumento& modelo, const ConsultasModelo& consultas);

    // Every document of the run as PDF in one converter start, sent to the
    // printer (`copias` at least 1), then the wait for its queue. False when
    // the queue had not emptied at the bound.
    bool ImprimeDocumentos(const QString& impressora, int copias, const QString& titulo);

    const QStringList& documentos() const { return documentos_; }
    // Forgets the documents of the run and removes their files.
    void FechaEditorTexto();

    PastaPrivada& pasta();

    // The text models of the database on the "Data_Base" connection, with
    // that database's settings.
    static std::unique_ptr<DocumentosTexto> doBanco();

private:
    Configuracao c_;
    Impressora impressora_;
    std::unique_ptr<PastaPrivada> pasta_;
    QStringList documentos_;
    int sequencia_ = 0;
};

}  // namespace modelos
