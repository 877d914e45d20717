/*
 * Fills document models with data from the queries registered for them and prints the results.
 * ConsultasModelo creates those queries under an owner object and finds them again by name; their
 * parameters have to be bound before PreencheDocumento opens them. PreencheDocumento turns the
 * model into ODT when needed and writes a document per row of each root query, and
 * ImprimeDocumentos sends the accumulated documents as PDF. FechaEditorTexto empties that list;
 * without it, the next print includes the earlier documents again.
 */
#include "edoc/prints/models/modelos_documento.h"

#include "edoc/prints/models/odt.h"

#include <data/data.h>
#include <hostdb/hostdb.h>

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace modelos {

namespace {

// A query without a master sorts as 0, ahead of those with a positive master id.
const char* const kConsultas =
    "SELECT /*PRG #7730*/ Q.NOME, QM.NOME AS NOME_MASTER, Q.COMANDO_SQL"
    " FROM KARVO.MODELO_DOCUMENTO_QUERY Q"
    " LEFT JOIN KARVO.MODELO_DOCUMENTO_QUERY QM ON QM.ID_MODELO_DOCUMENTO_QUERY = Q.ID_QUERY_MASTER"
    " WHERE Q.ID_MODELO_DOCUMENTO = :ID_MODELO_DOCUMENTO"
    " AND NVL(Q.PESQUISA,0) = 0"
    " ORDER BY NVL(Q.ID_QUERY_MASTER,0), Q.ID_MODELO_DOCUMENTO_QUERY";

std::unique_ptr<TQuery> consultaTemporaria(const QString& sql) {
    auto q = std::make_unique<TQuery>(nullptr);
    q->setDatabaseName(QStringLiteral("Data_Base"));
    q->SQL().setText(sql);
    return q;
}

}  // namespace

ModeloDocumento modeloDoRegistro(const TDataSet& r) {
    ModeloDocumento m;
    m.id = r.FieldByName(QStringLiteral("ID_MODELO_DOCUMENTO"))->AsFloat();
    m.descricao = r.FieldByName(QStringLiteral("DESCRICAO"))->AsString();
    m.tipo = r.FieldByName(QStringLiteral("TIPO"))->AsString();
    m.nomeArquivo = r.FieldByName(QStringLiteral("NOME_ARQUIVO"))->AsString();
    m.modelo = conteudoModelo(*r.FieldByName(QStringLiteral("MODELO")));
    return m;
}

// Blob fields give their raw bytes; another field gives its byte array or else its text as UTF-8.
QByteArray conteudoModelo(const TField& f) {
    if (const auto* b = qobject_cast<const TBlobField*>(&f)) return b->AsBytes();
    const QVariant v = f.Value();
    return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
}

std::vector<ConsultaModelo> consultasDoModelo(double id) {
    auto q = consultaTemporaria(QString::fromLatin1(kConsultas));
    q->ParamByName(QStringLiteral("ID_MODELO_DOCUMENTO"))->setAsFloat(id);
    q->Open();
    std::vector<ConsultaModelo> out;
    for (q->First(); !q->Eof(); q->Next())
        out.push_back({q->FieldByName(QStringLiteral("NOME"))->AsString(), q->FieldByName(QStringLiteral("NOME_MASTER"))->AsString(),
                       q->FieldByName(QStringLiteral("COMANDO_SQL"))->AsString()});
    return out;
}

ConsultasModelo::ConsultasModelo(QObject* dono, QString prefixo) : dono_(dono), prefixo_(std::move(prefixo)) {}

TQuery* ConsultasModelo::consulta(const QString& nome) const {
    return dono_->findChild<TQuery*>(prefixo_ + nome, Qt::FindDirectChildrenOnly);
}

// The prefix is fixed here, unlike that of the queries, so prefixo_ plays no part in finding a
// data source.
TDataSource* ConsultasModelo::fonte(const QString& nome) const {
    return dono_->findChild<TDataSource*>(QStringLiteral("RBds_") + nome, Qt::FindDirectChildrenOnly);
}

void ConsultasModelo::CriaConsultasModelo(double id, const AoCriar& aoCriar) {
    for (const ConsultaModelo& c : consultasDoModelo(id)) {
        auto* q = new TQuery(dono_);
        q->setObjectName(prefixo_ + c.nome);
        q->setDatabaseName(QStringLiteral("Data_Base"));
        q->SQL().setText(c.comando);
        // Called with the SQL already set and the query not yet opened here, so parameters can be
        // bound at this point.
        if (aoCriar) aoCriar(*q, c);
        auto* ds = new TDataSource(dono_);
        ds->setObjectName(QStringLiteral("RBds_") + c.nome);
        ds->setDataSet(q);
    }
}

// Reads the registered queries again to learn the names; a name with no object gives null, and
// deleting null does nothing. The data source goes before the query it points to.
void ConsultasModelo::LiberaConsultasModelo(double id) {
    for (const ConsultaModelo& c : consultasDoModelo(id)) {
        delete fonte(c.nome);
        delete consulta(c.nome);
    }
}

// Converts by the parameter's DataType, so that must be set beforehand. Null and blank text clear
// the parameter; text that cannot be read as a number or date is passed on unchanged.
void atribuiValor(TParam& p, const QVariant& valor) {
    if (valor.isNull() || (valor.typeId() == QMetaType::QString && valor.toString().trimmed().isEmpty())) {
        p.Clear();
        return;
    }
    switch (p.DataType()) {
        case ftFloat:
        case ftCurrency:
        case ftInteger:
        case ftSmallint:
        case ftLargeint: {
            if (valor.typeId() != QMetaType::QString) {
                p.setAsFloat(valor.toDouble());
                return;
            }
            // With a comma present, "1.500,25" loses its dot to become "1500,25" and then
            // "1500.25"; without one, "2500.5" is parsed as it stands.
            QString t = valor.toString().trimmed();
            // "1.500,25" and "2500,00": the Brazilian notation; "2500.5": the plain one
            if (t.contains(QLatin1Char(','))) t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
            QLocale c = QLocale::c();
            c.setNumberOptions(QLocale::RejectGroupSeparator);
            bool ok = false;
            const double d = c.toDouble(t, &ok);
            if (ok) p.setAsFloat(d);
            else p.setValue(valor);
            return;
        }
        case ftDate:
        case ftDateTime: {
            if (valor.typeId() == QMetaType::QDate) return p.setAsDateTime(QDateTime(valor.toDate(), QTime(0, 0)));
            if (valor.typeId() == QMetaType::QDateTime) return p.setAsDateTime(valor.toDateTime());
            // The day comes first: 05/03 is 5 March, at midnight.
            const QDate d = QDate::fromString(valor.toString().trimmed(), QStringLiteral("dd/MM/yyyy"));
            if (d.isValid()) p.setAsDateTime(QDateTime(d, QTime(0, 0)));
            else p.setValue(valor);
            return;
        }
        default:
            p.setAsString(valor.toString());
    }
}

// Gives the query's parameters the types and defaults registered for the model. Registered names
// the SQL does not use are skipped, and a type name other than the three below leaves the
// parameter's type alone.
void ligaParametrosModelo(TQuery& consulta, double id) {
    try {
        auto q = consultaTemporaria(QStringLiteral(
            "SELECT NOME, TIPO, VALOR_DEFAULT, NVL(PARAMETRO_INTERNO,0) AS PARAMETRO_INTERNO"
            " FROM KARVO.MODELO_DOCUMENTO_PARAMETRO WHERE ID_MODELO_DOCUMENTO = :ID_MODELO_DOCUMENTO ORDER BY ORDEM"));
        q->ParamByName(QStringLiteral("ID_MODELO_DOCUMENTO"))->setAsFloat(id);
        q->Open();
        for (q->First(); !q->Eof(); q->Next()) {
            TParam* p = consulta.Params().FindParam(q->FieldByName(QStringLiteral("NOME"))->AsString());
            if (!p) continue;
            const QString tipo = q->FieldByName(QStringLiteral("TIPO"))->AsString();
            // The type goes before the value because atribuiValor chooses its conversion by it.
            if (tipo == QLatin1String("Caracter")) p->setDataType(ftString);
            else if (tipo == QStringLiteral("Numérico")) p->setDataType(ftFloat);
            else if (tipo == QLatin1String("Data")) p->setDataType(ftDateTime);
            // Internal parameters get their type only; their value is not touched here.
            if (q->FieldByName(QStringLiteral("PARAMETRO_INTERNO"))->AsInteger() == 0)
                atribuiValor(*p, q->FieldByName(QStringLiteral("VALOR_DEFAULT"))->Value());
        }
    } catch (const std::exception&) {
        // the parameters keep what they had
    }
}

// impressora_ is built from c_, so c_ has to be declared before it in the class.
DocumentosTexto::DocumentosTexto(Configuracao configuracao) : c_(std::move(configuracao)), impressora_(c_) {}

DocumentosTexto::~DocumentosTexto() = default;

std::unique_ptr<DocumentosTexto> DocumentosTexto::doBanco() {
    QString banco;
    if (TDatabase* db = TDatabase::FindDatabase(QStringLiteral("Data_Base")); db && db->Handle()) banco = db->Handle()->path();
    return std::make_unique<DocumentosTexto>(modelos::configuracao(banco));
}

PastaPrivada& DocumentosTexto::pasta() {
    if (!pasta_) pasta_ = std::make_unique<PastaPrivada>();
    return *pasta_;
}

QString DocumentosTexto::DetectaEditorTexto() const {
    return Conversor(c_).responde() ? QStringLiteral("OPENOFFICE") : QStringLiteral("NENHUM");
}

QStringList DocumentosTexto::PreencheDocumento(const ModeloDocumento& modelo, const ConsultasModelo& consultas) {
    const QString nome = nomeArquivoSeguro(modelo.nomeArquivo);
    if (nome.isEmpty()) throw ErroModelo(QStringLiteral("O modelo não tem nome de arquivo."));
    if (modelo.modelo.isEmpty()) throw ErroModelo(QStringLiteral("O modelo não tem arquivo cadastrado."));
    QByteArray odt = modelo.modelo;
    const QString arquivoModelo = pasta().grava(nome, modelo.modelo);
    if (!ehOdt(odt)) {
        const QStringList convertido = Conversor(c_).converte({arquivoModelo}, QStringLiteral("odt"), pasta().subpasta(QStringLiteral("odt")));
        // value(0) of an empty list is an empty name, which fails to open and so ends in the error
        // below.
        QFile f(convertido.value(0));
        if (!f.open(QIODevice::ReadOnly)) throw ErroModelo(QStringLiteral("O conversor de documentos não gerou o modelo em ODT."));
        odt = f.readAll();
        if (!ehOdt(odt)) throw ErroModelo(QStringLiteral("O conversor de documentos não gerou o modelo em ODT."));
    }
    // For "contrato.doc" the documents are contrato-1.odt, contrato-2.odt and so on; sequencia_
    // runs on across calls, so a later call does not overwrite earlier documents.
    const QString raiz = QFileInfo(nome).completeBaseName();
    QStringList feitos;
    auto grava = [&](const QByteArray& dados) {
        const QString c = pasta().grava(QStringLiteral("%1-%2.odt").arg(raiz).arg(++sequencia_), dados);
        feitos << c;
    };
    bool temRaiz = false;
    for (const ConsultaModelo& c : consultasDoModelo(modelo.id)) {
        if (!c.raiz()) continue;  // detail queries fill nothing
        temRaiz = true;
        TQuery* q = consultas.consulta(c.nome);
        // A root query with no object yields no document, and as temRaiz is already set, no
        // unfilled copy is written either. The same holds for one with no rows.
        if (!q) continue;
        if (!q->Active()) q->Open();
        for (q->First(); !q->Eof(); q->Next()) {
            Valores valores;
            for (int i = 0; i < q->FieldCount(); ++i) {
                const TField* f = q->Fields(i);
                const QString chave = f->FieldName().toUpper();
                // When two columns share a name, the first one wins.
                if (!valores.contains(chave)) valores.insert(chave, f->AsString());
            }
            grava(preencheOdt(odt, valores));
        }
    }
    // A model without root queries is delivered once, unfilled.
    if (!temRaiz) grava(odt);
    documentos_ += feitos;
    return feitos;
}

bool DocumentosTexto::ImprimeDocumentos(const QString& impressora, int copias, const QString& titulo) {
    // Having no documents counts as success, without reaching the printer.
    if (documentos_.isEmpty()) return true;
    const QStringList pdfs = Conversor(c_).converte(documentos_, QStringLiteral("pdf"), pasta().subpasta(QStringLiteral("pdf")));
    // Zero or negative copies are raised to 1.
    impressora_.envia(pdfs, impressora, std::max(1, copias), titulo);
    return impressora_.aguardaFila(impressora);
}

// Deletes the filled ODT files and empties the list; the model and the PDFs stay in the folder.
// sequencia_ is not reset, so the numbering goes on.
void DocumentosTexto::FechaEditorTexto() {
    for (const QString& d : std::as_const(documentos_)) QFile::remove(d);
    documentos_.clear();
}

}  // namespace modelos
