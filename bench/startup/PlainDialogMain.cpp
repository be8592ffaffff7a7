// The start-up benchmark's floor: a plain Qt program that shows one dialog
// of about the logon dialog's make (a few labels, fields, a choice and
// buttons), titled by its first argument, and waits.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QString::fromUtf8(argc > 1 ? argv[1] : "plain dialog"));
    auto* form = new QFormLayout;
    auto* server = new QComboBox;
    server->addItem(QStringLiteral("Local test hall"));
    form->addRow(QStringLiteral("Server"), server);
    form->addRow(QStringLiteral("Account"), new QLineEdit);
    auto* password = new QLineEdit;
    password->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Password"), password);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(form);
    layout->addWidget(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel));
    dialog.resize(420, 330);
    dialog.show();
    return application.exec();
}
