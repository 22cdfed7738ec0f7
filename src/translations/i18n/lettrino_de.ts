<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AlsoInstalledNotice</name>
    <message>
        <source>Also installed on this computer: %1, from %2</source>
        <translation>Auch auf diesem Computer installiert: %1, aus %2</translation>
    </message>
</context>
<context>
    <name>BrowseController</name>
    <message>
        <source>Install it from the collection anyway?</source>
        <translation>Trotzdem aus der Sammlung installieren?</translation>
    </message>
    <message>
        <source>Install anyway</source>
        <translation>Trotzdem installieren</translation>
    </message>
</context>
<context>
    <name>ButtonRow</name>
    <message>
        <source>Font format</source>
        <translation>Schriftformat</translation>
    </message>
</context>
<context>
    <name>Catalogue</name>
    <message>
        <source>line %1 is longer than %2 characters</source>
        <translation>Zeile %1 ist länger als %2 Zeichen</translation>
    </message>
</context>
<context>
    <name>CollectionChooser</name>
    <message>
        <source>Font collections were found on several media. Choose the one to open:</source>
        <translation>Auf mehreren Datenträgern wurden Schriftsammlungen gefunden. Wählen Sie die, die geöffnet werden soll:</translation>
    </message>
    <message>
        <source>Font collections</source>
        <translation>Schriftsammlungen</translation>
    </message>
    <message>
        <source>Other folder…</source>
        <translation>Anderer Ordner …</translation>
    </message>
</context>
<context>
    <name>CollectionFile</name>
    <message>
        <source>file not found</source>
        <translation>Datei nicht gefunden</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>keine reguläre Datei</translation>
    </message>
</context>
<context>
    <name>CommandLineHelp</name>
    <message>
        <source>Usage: lettrino [FOLDER] [/nogl]
       lettrino --help | --version

Shows the font collection in FOLDER as a 3D cover flow, or as a grid of tiles, and installs
and removes its font families.

  FOLDER     the folder of a font collection: it holds setup.lng, sys/fonts.txt and
             sys/logo.png. Without it, Lettrino looks in the folder that holds the program,
             then at the top of every mounted medium (under /media, /run/media, /mnt and
             /cdrom): it opens the one collection found, lets you choose among several, or
             asks you for the folder. A FOLDER that holds no collection is named in a message.
  /nogl      shows the grid of tiles instead of the cover flow (in any letter case)
  --help     shows this text
  --version  shows the version

Environment:
  LANGUAGE, LC_ALL, LC_MESSAGES, LANG
             the language of the window: German for a German locale, else English
  XDG_DATA_HOME
             fonts installed just for you go to $XDG_DATA_HOME/fonts/lettrino/, their
             record to $XDG_DATA_HOME/lettrino/fonts.reg (default ~/.local/share)
  LETTRINO_FONTS_DIR, LETTRINO_FONT_REGISTRY
             the Fonts folder and the font registry for all users (default
             /usr/local/share/fonts/lettrino/ and /var/lib/lettrino/fonts.reg)
  FONTCONFIG_FILE
             fontconfig&apos;s configuration, for a Fonts folder fontconfig does not know
  LETTRINO_FONTS_HELPER
             the lettrino-fonts that pkexec starts to install fonts for all users
             (default: the one beside the program)
</source>
        <translation>Aufruf: lettrino [ORDNER] [/nogl]
        lettrino --help | --version

Zeigt die Schriftsammlung in ORDNER als 3D-Cover-Flow oder als Raster von Kacheln und
installiert und entfernt ihre Schriftfamilien.

  ORDNER     der Ordner einer Schriftsammlung: Er enthält setup.lng, sys/fonts.txt und
             sys/logo.png. Ohne ihn sucht Lettrino im Ordner des Programms, dann oben auf
             jedem eingehängten Datenträger (unter /media, /run/media, /mnt und /cdrom):
             Es öffnet die eine gefundene Sammlung, lässt unter mehreren wählen oder fragt
             nach dem Ordner. Ein ORDNER ohne Sammlung wird in einer Meldung genannt.
  /nogl      zeigt statt des Cover-Flows das Raster der Kacheln (in beliebiger Schreibweise)
  --help     zeigt diesen Text
  --version  zeigt die Version

Umgebung:
  LANGUAGE, LC_ALL, LC_MESSAGES, LANG
             die Sprache des Fensters: Deutsch bei deutscher Locale, sonst Englisch
  XDG_DATA_HOME
             nur für Sie installierte Schriften kommen nach $XDG_DATA_HOME/fonts/lettrino/,
             ihr Verzeichnis nach $XDG_DATA_HOME/lettrino/fonts.reg (Vorgabe ~/.local/share)
  LETTRINO_FONTS_DIR, LETTRINO_FONT_REGISTRY
             der Schriftenordner und die Schriftenregistrierung für alle Benutzer (Vorgabe
             /usr/local/share/fonts/lettrino/ und /var/lib/lettrino/fonts.reg)
  FONTCONFIG_FILE
             die Konfiguration von fontconfig, für einen Schriftenordner, den fontconfig nicht kennt
  LETTRINO_FONTS_HELPER
             das lettrino-fonts, das pkexec startet, um Schriften für alle Benutzer zu
             installieren (Vorgabe: das neben dem Programm)
</translation>
    </message>
</context>
<context>
    <name>CoverFlowAccessible</name>
    <message>
        <source>%1, %2 of %3</source>
        <translation>%1, %2 von %3</translation>
    </message>
</context>
<context>
    <name>FamilySpecimen</name>
    <message>
        <source>Your text</source>
        <translation>Ihr Text</translation>
    </message>
    <message>
        <source>The quick brown fox jumps over the lazy dog</source>
        <translation>Victor jagt zwölf Boxkämpfer quer über den großen Sylter Deich</translation>
    </message>
</context>
<context>
    <name>FindBar</name>
    <message>
        <source>Reading writing systems…</source>
        <translation>Schriftsysteme werden gelesen…</translation>
    </message>
    <message>
        <source>All writing systems</source>
        <translation>Alle Schriftsysteme</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Find a family</source>
        <translation>Familie suchen</translation>
    </message>
    <message>
        <source>No match</source>
        <translation>Nicht gefunden</translation>
    </message>
    <message>
        <source>Writing system</source>
        <translation>Schriftsystem</translation>
    </message>
    <message>
        <source>Your text</source>
        <translation>Ihr Text</translation>
    </message>
</context>
<context>
    <name>FontFolderOpening</name>
    <message numerus="yes">
        <source>%n font families</source>
        <translation>
            <numerusform>%n Schriftfamilie</numerusform>
            <numerusform>%n Schriftfamilien</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1, %n files left out</source>
        <translation>
            <numerusform>%1, %n Datei ausgelassen</numerusform>
            <numerusform>%1, %n Dateien ausgelassen</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FontInfoTree</name>
    <message>
        <source>Styles and what their files say</source>
        <translation>Schriftschnitte und was ihre Dateien angeben</translation>
    </message>
    <message>
        <source>OpenType with PostScript outlines</source>
        <translation>OpenType mit PostScript-Konturen</translation>
    </message>
    <message>
        <source>TrueType outlines</source>
        <translation>TrueType-Konturen</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>The file cannot be read.</source>
        <translation>Die Datei kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Full name</source>
        <translation>Vollständiger Name</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Schnitt</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Designer</source>
        <translation>Gestaltung</translation>
    </message>
    <message>
        <source>Maker</source>
        <translation>Hersteller</translation>
    </message>
    <message>
        <source>Licence</source>
        <translation>Lizenz</translation>
    </message>
    <message>
        <source>Licence address</source>
        <translation>Adresse der Lizenz</translation>
    </message>
    <message>
        <source>Copyright</source>
        <translation>Copyright</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Glyphs</source>
        <translation>Glyphen</translation>
    </message>
    <message>
        <source>Writing systems</source>
        <translation>Schriftsysteme</translation>
    </message>
</context>
<context>
    <name>FontPlaces</name>
    <message>
        <source>the Fonts folder %1 is not a directory</source>
        <translation>Der Schriftenordner %1 ist kein Ordner</translation>
    </message>
    <message>
        <source>the font registry&apos;s folder %1 is not a directory</source>
        <translation>Der Ordner der Schriftenregistrierung %1 ist kein Ordner</translation>
    </message>
    <message>
        <source>the Fonts folder %1 cannot be created: %2 is not a directory</source>
        <translation>Der Schriftenordner %1 kann nicht angelegt werden: %2 ist kein Ordner</translation>
    </message>
    <message>
        <source>the font registry&apos;s folder %1 cannot be created: %2 is not a directory</source>
        <translation>Der Ordner der Schriftenregistrierung %1 kann nicht angelegt werden: %2 ist kein Ordner</translation>
    </message>
    <message>
        <source>the font registry %1 is not a regular file</source>
        <translation>Die Schriftenregistrierung %1 ist keine reguläre Datei</translation>
    </message>
    <message>
        <source>the font registry&apos;s lock %1 is a symbolic link</source>
        <translation>Die Sperrdatei der Schriftenregistrierung %1 ist ein symbolischer Link</translation>
    </message>
    <message>
        <source>the font registry&apos;s lock %1 is not a regular file</source>
        <translation>Die Sperrdatei der Schriftenregistrierung %1 ist keine reguläre Datei</translation>
    </message>
</context>
<context>
    <name>InstallMessages</name>
    <message>
        <source>Fonts cannot be installed or uninstalled here: %1</source>
        <translation>Schriften können hier nicht installiert oder deinstalliert werden: %1</translation>
    </message>
    <message>
        <source>The font family %1 was not installed for all users of this computer: that needs an administrator&apos;s password, which was not given.</source>
        <translation>Die Schriftfamilie %1 wurde nicht für alle Benutzer dieses Computers installiert: Dazu ist das Passwort eines Administrators nötig, das nicht angegeben wurde.</translation>
    </message>
    <message>
        <source>Installing the font family %1 for all users of this computer needs an administrator&apos;s password, which cannot be asked for here.</source>
        <translation>Um die Schriftfamilie %1 für alle Benutzer dieses Computers zu installieren, ist das Passwort eines Administrators nötig, nach dem hier nicht gefragt werden kann.</translation>
    </message>
    <message>
        <source>You can install it just for you: then it is yours alone, in every program you use.</source>
        <translation>Sie können sie nur für sich installieren: Dann gehört sie Ihnen allein, in jedem Programm, das Sie benutzen.</translation>
    </message>
    <message>
        <source>Install just for me</source>
        <translation>Nur für mich installieren</translation>
    </message>
    <message>
        <source>Installing fonts for all users of this computer needs an administrator&apos;s password, which cannot be asked for here, and your own fonts folder cannot be written.</source>
        <translation>Um Schriften für alle Benutzer dieses Computers zu installieren, ist das Passwort eines Administrators nötig, nach dem hier nicht gefragt werden kann, und in Ihren eigenen Schriftenordner kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The font family %1 cannot be installed: for all users of this computer it needs an administrator&apos;s password, which cannot be asked for here, and your own fonts folder cannot be written.</source>
        <translation>Die Schriftfamilie %1 kann nicht installiert werden: Für alle Benutzer dieses Computers ist das Passwort eines Administrators nötig, nach dem hier nicht gefragt werden kann, und in Ihren eigenen Schriftenordner kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Removing it there needs an administrator&apos;s password, which was not given.</source>
        <translation>Um sie dort zu entfernen, ist das Passwort eines Administrators nötig, das nicht angegeben wurde.</translation>
    </message>
    <message>
        <source>Removing it there needs an administrator&apos;s password, which cannot be asked for here.</source>
        <translation>Um sie dort zu entfernen, ist das Passwort eines Administrators nötig, nach dem hier nicht gefragt werden kann.</translation>
    </message>
    <message>
        <source>The font family %1 was removed for you, but it stays installed for all users of this computer.</source>
        <translation>Die Schriftfamilie %1 wurde für Sie entfernt, bleibt aber für alle Benutzer dieses Computers installiert.</translation>
    </message>
    <message>
        <source>The font family %1 is installed for all users of this computer.</source>
        <translation>Die Schriftfamilie %1 ist für alle Benutzer dieses Computers installiert.</translation>
    </message>
    <message>
        <source>The font family %1 was not uninstalled.</source>
        <translation>Die Schriftfamilie %1 wurde nicht deinstalliert.</translation>
    </message>
    <message>
        <source>The font family %1 was not installed.</source>
        <translation>Die Schriftfamilie %1 wurde nicht installiert.</translation>
    </message>
    <message numerus="yes">
        <source>The font family %1 was not completely uninstalled: %n of its files could not be removed.</source>
        <translation>
            <numerusform>Die Schriftfamilie %1 wurde nicht vollständig deinstalliert: %n ihrer Dateien konnte nicht entfernt werden.</numerusform>
            <numerusform>Die Schriftfamilie %1 wurde nicht vollständig deinstalliert: %n ihrer Dateien konnten nicht entfernt werden.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The font family %1 was not completely installed: %n of its files could not be installed.</source>
        <translation>
            <numerusform>Die Schriftfamilie %1 wurde nicht vollständig installiert: %n ihrer Dateien konnte nicht installiert werden.</numerusform>
            <numerusform>Die Schriftfamilie %1 wurde nicht vollständig installiert: %n ihrer Dateien konnten nicht installiert werden.</numerusform>
        </translation>
    </message>
    <message>
        <source>The font family %1 was uninstalled, but the list of fonts could not be brought up to date; programs may see it go only later.</source>
        <translation>Die Schriftfamilie %1 wurde deinstalliert, aber die Liste der Schriften konnte nicht auf den neuen Stand gebracht werden; Programme bemerken es vielleicht erst später.</translation>
    </message>
    <message>
        <source>The font family %1 was installed, but the list of fonts could not be brought up to date; programs may see it only later.</source>
        <translation>Die Schriftfamilie %1 wurde installiert, aber die Liste der Schriften konnte nicht auf den neuen Stand gebracht werden; Programme sehen sie vielleicht erst später.</translation>
    </message>
    <message>
        <source>The font family %1 has no font files in this collection, so nothing was installed.</source>
        <translation>Die Schriftfamilie %1 hat in dieser Sammlung keine Schriftdateien, daher wurde nichts installiert.</translation>
    </message>
</context>
<context>
    <name>InstalledState</name>
    <message>
        <source>installed</source>
        <translation>installiert</translation>
    </message>
    <message>
        <source>not installed</source>
        <translation>nicht installiert</translation>
    </message>
    <message>
        <source>installed for all users and for you</source>
        <translation>für alle Benutzer und für Sie installiert</translation>
    </message>
    <message>
        <source>installed for all users</source>
        <translation>für alle Benutzer installiert</translation>
    </message>
    <message>
        <source>installed for you</source>
        <translation>für Sie installiert</translation>
    </message>
</context>
<context>
    <name>StartupCollection</name>
    <message>
        <source>This program can only be started from a CD-ROM</source>
        <translation>Dieses Programm kann nur von einer CD-ROM aus gestartet werden</translation>
    </message>
    <message>
        <source>No font collection was found in %1 or at the top of a mounted medium.</source>
        <translation>Weder in %1 noch oben auf einem eingehängten Datenträger wurde eine Schriftsammlung gefunden.</translation>
    </message>
    <message>
        <source>There is no font collection at %1: no such folder.</source>
        <translation>Unter %1 gibt es keine Schriftsammlung: Diesen Ordner gibt es nicht.</translation>
    </message>
    <message>
        <source>%1 holds no font collection: it is a file, not a folder.</source>
        <translation>%1 enthält keine Schriftsammlung: Es ist eine Datei, kein Ordner.</translation>
    </message>
    <message>
        <source>The folder %1 holds no font collection: it has no %2.</source>
        <translation>Der Ordner %1 enthält keine Schriftsammlung: %2 fehlt darin.</translation>
    </message>
    <message>
        <source>Choose the folder of a font collection</source>
        <translation>Ordner einer Schriftsammlung wählen</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>No font collection was found in the program&apos;s folder or on a mounted medium. Choose the folder of the collection: it holds setup.lng and the folder sys with fonts.txt and logo.png (on a CD-ROM or a USB stick mostly its top folder), or a folder of font files.</source>
        <translation>Weder im Ordner des Programms noch auf einem eingehängten Datenträger wurde eine Schriftsammlung gefunden. Wählen Sie den Ordner der Sammlung: Er enthält setup.lng und den Ordner sys mit fonts.txt und logo.png (auf einer CD-ROM oder einem USB-Stick meist der oberste Ordner), oder einen Ordner mit Schriftdateien.</translation>
    </message>
</context>
<context>
    <name>TFrmFontDetails</name>
    <message>
        <source>Installed for all users (%1) and for you (%2).</source>
        <translation>Für alle Benutzer (%1) und für Sie (%2) installiert.</translation>
    </message>
    <message>
        <source>Installed for all users (%1).</source>
        <translation>Für alle Benutzer installiert (%1).</translation>
    </message>
    <message>
        <source>Installed for you (%1).</source>
        <translation>Für Sie installiert (%1).</translation>
    </message>
    <message>
        <source>Not installed.</source>
        <translation>Nicht installiert.</translation>
    </message>
</context>
<context>
    <name>TFrmMain</name>
    <message>
        <source>The file %1 cannot be read (%2).</source>
        <translation>Die Datei %1 kann nicht gelesen werden (%2).</translation>
    </message>
    <message>
        <source>The font catalogue %1 contains no font family.</source>
        <translation>Der Schriftkatalog %1 enthält keine Schriftfamilie.</translation>
    </message>
    <message>
        <source>Font family</source>
        <translation>Schriftfamilie</translation>
    </message>
    <message>
        <source>The folder %1 holds no font file that can be shown.</source>
        <translation>Der Ordner %1 enthält keine Schriftdatei, die gezeigt werden kann.</translation>
    </message>
</context>
<context>
    <name>TextFile</name>
    <message>
        <source>larger than %1 MiB</source>
        <translation>größer als %1 MiB</translation>
    </message>
</context>
<context>
    <name>Waterfall</name>
    <message>
        <source>Waterfall</source>
        <translation>Wasserfall</translation>
    </message>
    <message>
        <source>%1: the file cannot be read.</source>
        <translation>%1: Die Datei kann nicht gelesen werden.</translation>
    </message>
</context>
<context>
    <name>WritingSystemNames</name>
    <message>
        <source>Latin</source>
        <translation>Lateinisch</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>Griechisch</translation>
    </message>
    <message>
        <source>Cyrillic</source>
        <translation>Kyrillisch</translation>
    </message>
    <message>
        <source>Armenian</source>
        <translation>Armenisch</translation>
    </message>
    <message>
        <source>Hebrew</source>
        <translation>Hebräisch</translation>
    </message>
    <message>
        <source>Arabic</source>
        <translation>Arabisch</translation>
    </message>
    <message>
        <source>Syriac</source>
        <translation>Syrisch</translation>
    </message>
    <message>
        <source>Thaana</source>
        <translation>Thaana</translation>
    </message>
    <message>
        <source>Devanagari</source>
        <translation>Devanagari</translation>
    </message>
    <message>
        <source>Bengali</source>
        <translation>Bengalisch</translation>
    </message>
    <message>
        <source>Gurmukhi</source>
        <translation>Gurmukhi</translation>
    </message>
    <message>
        <source>Gujarati</source>
        <translation>Gujarati</translation>
    </message>
    <message>
        <source>Oriya</source>
        <translation>Oriya</translation>
    </message>
    <message>
        <source>Tamil</source>
        <translation>Tamil</translation>
    </message>
    <message>
        <source>Telugu</source>
        <translation>Telugu</translation>
    </message>
    <message>
        <source>Kannada</source>
        <translation>Kannada</translation>
    </message>
    <message>
        <source>Malayalam</source>
        <translation>Malayalam</translation>
    </message>
    <message>
        <source>Sinhala</source>
        <translation>Singhalesisch</translation>
    </message>
    <message>
        <source>Thai</source>
        <translation>Thailändisch</translation>
    </message>
    <message>
        <source>Lao</source>
        <translation>Laotisch</translation>
    </message>
    <message>
        <source>Tibetan</source>
        <translation>Tibetisch</translation>
    </message>
    <message>
        <source>Myanmar</source>
        <translation>Birmanisch</translation>
    </message>
    <message>
        <source>Georgian</source>
        <translation>Georgisch</translation>
    </message>
    <message>
        <source>Khmer</source>
        <translation>Khmer</translation>
    </message>
    <message>
        <source>Simplified Chinese</source>
        <translation>Chinesisch (vereinfacht)</translation>
    </message>
    <message>
        <source>Traditional Chinese</source>
        <translation>Chinesisch (traditionell)</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Japanisch</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>Koreanisch</translation>
    </message>
    <message>
        <source>Vietnamese</source>
        <translation>Vietnamesisch</translation>
    </message>
    <message>
        <source>Symbols</source>
        <translation>Symbole</translation>
    </message>
    <message>
        <source>Ogham</source>
        <translation>Ogham</translation>
    </message>
    <message>
        <source>Runic</source>
        <translation>Runen</translation>
    </message>
    <message>
        <source>N&apos;Ko</source>
        <translation>N&apos;Ko</translation>
    </message>
</context>
</TS>
