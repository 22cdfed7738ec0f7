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
    <name>InstallMessages</name>
    <message>
        <source>Fonts cannot be installed or uninstalled here: %1</source>
        <translation>Schriften können hier nicht installiert oder deinstalliert werden: %1</translation>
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
        <source>No font collection was found in the program&apos;s folder or on a mounted medium. Choose the folder of the collection: it holds setup.lng and the folder sys with fonts.txt and logo.png (on a CD-ROM or a USB stick mostly its top folder).</source>
        <translation>Weder im Ordner des Programms noch auf einem eingehängten Datenträger wurde eine Schriftsammlung gefunden. Wählen Sie den Ordner der Sammlung: Er enthält setup.lng und den Ordner sys mit fonts.txt und logo.png (auf einer CD-ROM oder einem USB-Stick meist der oberste Ordner).</translation>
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
