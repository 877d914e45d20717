#pragma once
// The payable title of an advance: a new title prefilled from the advance and
// its order, completed in the payables editor and linked to the advance in
// the title's own save; or the advance's title opened there for change.

#include <QString>
#include <QVariant>

class TDataSet;
class TF_OrdemCompraDetalhe;
class TF_Titulo_Pagar;

namespace hostdb {
class Session;
}

namespace purchase {

class AdiantamentosOrdem;

// The owner's supplier code: that of the entity's first supplier row; 0 when none.
QVariant FornecedorDoProprietario(hostdb::Session& s, const QVariant& entidade);
// True when the user (upper-cased, trimmed) may use the species.
bool EspeciePermitida(hostdb::Session& s, const QVariant& especie, const QString& usuario);
// A supplier advance with a row for the title gives the title its id; without
// one the title keeps its column.
void VinculaAdiantamentoFornecedor(hostdb::Session& s, const QVariant& titulo);

class TituloAdiantamento {
public:
    TituloAdiantamento(TF_OrdemCompraDetalhe& detalhe, AdiantamentosOrdem& pagina);
    // Releases the list and its editor.
    ~TituloAdiantamento();
    TituloAdiantamento(const TituloAdiantamento&) = delete;
    TituloAdiantamento& operator=(const TituloAdiantamento&) = delete;

    // A new title for the current advance, up to the editor ready to show:
    // false (after its message) when the user may not use the species; the
    // advance's own checks abort after theirs. The editor's save links the
    // title to the advance.
    bool Prepara();
    // Shows the prepared editor modally.
    void MostraEditor();
    // After the editor: a title saved under the new key but not linked yet
    // (written before the editor's last save) is linked now.
    void Conclui();
    // The advance's title opened for change.
    void Modifica();

    TF_Titulo_Pagar* Lista = nullptr;
    // The key the new title took.
    QVariant Chave;

private:
    TF_Titulo_Pagar* criaLista(const QVariant& chave, bool existente);
    // Puts the title's key into the advance (its checks and after-steps run)
    // and the supplier advance into the title, inside the running transaction.
    void vincula();
    bool vinculado();
    TF_OrdemCompraDetalhe& d_;
    AdiantamentosOrdem& pagina_;
    QVariant adiantamento_;
};

}  // namespace purchase
