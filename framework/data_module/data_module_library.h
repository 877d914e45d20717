#pragma once
// The one data module of a plug-in: the shared connection `Database1`
// ("Data_Base"), the translation dispatcher and the shared visual resources.

#include "framework/data_module/cx_localizer.h"
#include "data/database.h"
#include "ui/lang.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPixmap>

#include <vector>

// A named grid style: background, font and text colour.
struct TcxStyle {
    QString Name;
    QColor Color;
    QFont Font;
    QColor TextColor;
};

class TcxStyleRepository : public QObject {
    Q_OBJECT
    Q_CLASSINFO("componentKind", "TcxStyleRepository")
public:
    explicit TcxStyleRepository(QObject* owner = nullptr);
    const std::vector<TcxStyle>& Styles() const { return styles_; }
    const TcxStyle* Style(const QString& name) const;
    QStringList StyleSheets() const { return {"Windows Standard", "Windows Standard"}; }

private:
    std::vector<TcxStyle> styles_;
};

class TImageList : public QObject {
    Q_OBJECT
    Q_CLASSINFO("componentKind", "TImageList")
public:
    using QObject::QObject;
    int Add(const QPixmap& image) {
        images_.push_back(image);
        return int(images_.size()) - 1;
    }
    int Count() const { return int(images_.size()); }
    QPixmap Image(int index) const { return index >= 0 && index < Count() ? images_[index] : QPixmap(); }
    void Clear() { images_.clear(); }

private:
    std::vector<QPixmap> images_;
};

class TDataModule_Library : public QObject {
    Q_OBJECT
    Q_CLASSINFO("componentKind", "TDataModule")
public:
    explicit TDataModule_Library(QObject* owner = nullptr);
    ~TDataModule_Library() override;

    TsiLangDispatcher* siLangDispatcher_Main;
    TDatabase* Database1;
    TcxLocalizer* cxLocalizer;
    TcxStyleRepository* Main_StyleRepository;
    TImageList* imageListVeiculos;
    TImageList* ImageListCheckListVeiculos;
    TImageList* ImageListPneus;

    // Loads "traducaodevexpress.ini" from the host program's folder when it exists.
    void DataModuleCreate(QObject* Sender);
    // Runs after Database1 logged in by itself (not when it adopts a handle).
    void Database1AfterConnect(QObject* Sender);
    void SetEmpresa(double empresa);

    // Folder searched for the grid translation file (the running executable's).
    static QString hostProgramFolder();
    // Role password: the environment variable KARVO_ROLE_PASSWORD, else the
    // settings file of the database named by SERVER NAME.
    QString rolePassword() const;
};

extern TDataModule_Library* DataModule_Library;
