#pragma once
// Bank slips of a modality row: a slip's bar code or typeable line checked,
// converted and cut into the row's columns by the bank's field map, and the
// slip pages' controls per paying bank. No widgets.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>

namespace hostdb {
class Session;
}

namespace payables::modalidade {

// One piece of a field map: POSICAO and TAMANHO counted from 1.
struct CampoBoleto {
    QString nome;
    int posicao = 0;
    int tamanho = 0;
    QString descricao;
    qint64 ordem = 0;
    qint64 chave = 0;
    int fim() const { return posicao + tamanho - 1; }
};

// The map rows of a bar-code type for a kind (0 bar code, 1 typeable line),
// by ORDEM and then by key, so that equal orders never swap pieces.
QList<CampoBoleto> MapaBoleto(hostdb::Session& s, const QVariant& idTipoCodBar, int tipo);

// The columns the cut writes, or the message that refuses it (nothing written).
struct Corte {
    QVariantMap valores;
    QString erro;
};

// Cuts `codigo` by `mapa`. `existe` tells whether the row has a column, `real`
// whether it is a floating-point one; `atual` gives the row's value of a column.
Corte CortaCodigoBoleto(const QString& codigo, const QList<CampoBoleto>& mapa,
                        const std::function<bool(const QString&)>& existe,
                        const std::function<bool(const QString&)>& real);

// The 44-digit bar code of a 47-digit typeable line (no check digit verified).
QString LinhaDigitavelParaCodigoBarras(const QString& linha);

// The default bar-code type of a bank; 0 when it has none.
qint64 TipoCodBarPadraoBanco(hostdb::Session& s, int banco);

// The test of a slip's text by the layout (0 bar code, 1 typeable line): the
// error shown, empty when it passes.
QString TestaCodigoBoleto(const QString& texto, int leiaute);

// A number of the grid's "0.##" form.
QString FormataReal(double v);

// The slip sub-page of a paying bank.
struct ControlesBoleto {
    int banco;
    bool cnab240;            // Bradesco: the CNAB 240 page, else the Pag-For one
    const char* pagina;      // sub-page
    const char* entrada;     // free-text bar-code field
    const char* leiaute;     // " Tipo Lay-Out "
    const char* rotulo;      // label of the entry, captioned by the layout
    const char* tipo;        // bar-code type edit (ID_TIPO_CODBAR), its label and search
    const char* lblTipo;
    const char* buscaTipo;
    const char* banco_;      // favoured-bank field
    const char* limpa;       // clear button (nullptr: none)
    const char* codigos;     // launch forms tested, ", " separated
    bool contem;             // the launch form is tested by containment in `codigos`
    const char* campoGrade;  // the grid's value edit
    const char* grade;       // the grid
};

// nullptr for a bank without a slip page (Bradesco by its layout).
const ControlesBoleto* ControlesBoletoDoBanco(int banco, bool cnab240);
const QList<ControlesBoleto>& TodosControlesBoleto();

// Whether the launch form's code is one the page tests.
bool ModalidadeTestada(const ControlesBoleto& c, const QString& modalidade);

// The test of a block of a collection page's typeable line (the message, and
// whether it is a warning rather than an error); empty when it passes.
struct TesteBloco {
    QString mensagem;
    bool aviso = false;
};
TesteBloco TestaBlocoArrecadacao(const QString& bloco, const QString& bloco1);

}  // namespace payables::modalidade
