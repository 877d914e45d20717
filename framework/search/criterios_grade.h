#pragma once
// A control grid over the criteria rows of the criteria filter: a fixed
// number of visible rows, each with the connector, field, operator and two
// value controls of one record, a scroll bar over the records, and every
// change written into its record at once.

#include <ui/controls.h>

#include <QList>
#include <QStringList>

class QScrollBar;
class TDataSet;
class TDataSource;

namespace fw {

class CriteriosGrade : public ui::ControlOf<QFrame> {
    Q_OBJECT
public:
    CriteriosGrade(QWidget* parent, TDataSource* fonte, int linhasVisiveis);

    struct Linha {
        QWidget* painel;
        TComboBox* conector;
        TComboBox* campo;
        TComboBox* operador;
        TEdit* valor1;
        TEdit* valor2;
    };

    void setCampos(const QStringList& campos);
    void setOperadores(const QStringList& operadores);
    int linhasVisiveis() const { return int(linhas_.size()); }
    const Linha& linha(int i) const { return linhas_[size_t(i)]; }
    // The first record shown (0-based).
    int topo() const { return topo_; }
    void atualiza();

protected:
    void wheelEvent(QWheelEvent* e) override;
    QPalette::ColorRole colorRole() const override { return QPalette::Window; }

private:
    TDataSet* dados() const;
    // Makes record `registro` (0-based) current; false when there is none.
    bool vaiPara(int registro);
    void escreve(int linha, const QString& campo, const QString& valor);
    void rolaAte(int topo);

    TDataSource* fonte_;
    std::vector<Linha> linhas_;
    QScrollBar* barra_;
    int topo_ = 0;
    bool escrevendo_ = false;
};

}  // namespace fw
