// Reads and writes the player record with .NET's own BinaryFormatter, so the C++ codec can be
// checked against an independent implementation. Compile as Assembly-CSharp.exe: the assembly
// name must match the library name the game writes.
//
//   Assembly-CSharp.exe write <values.txt> <out.bin>   values: lines "name=value"
//   Assembly-CSharp.exe read <in.bin>                  prints "name=value" for every field
//
// Booleans are printed as 0/1, floats round-trippably, a null string as <null>.
using System;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;

public class main {
    // Declaration order is the order BinaryFormatter writes members in.
    [Serializable]
    public class PlayerData {
        public int O928628;
        public int O739671;
        public int O924624;
        public int O924626;
        public int O749654;
        public int O983162;
        public int O592741;
        public int O473829;
        public int O386275;
        public int O691643;
        public int O582956;
        public int O495814;
        public int O582645;
        public long O729547;
        public float O857463;
        public bool O814736;
        public bool O392483;
        public bool O728518;
        public bool O847205;
        public bool O485921;
        public bool O938643;
        public string savedPromotedGame;
    }

    static void Set(PlayerData p, string name, string text) {
        FieldInfo f = typeof(PlayerData).GetField(name);
        if (f == null) throw new ArgumentException("no field " + name);
        var inv = CultureInfo.InvariantCulture;
        object v;
        if (f.FieldType == typeof(int)) v = int.Parse(text, inv);
        else if (f.FieldType == typeof(long)) v = long.Parse(text, inv);
        else if (f.FieldType == typeof(float)) v = float.Parse(text, inv);
        else if (f.FieldType == typeof(bool)) v = text == "1";
        else v = text == "<null>" ? null : text;
        f.SetValue(p, v);
    }

    static string Show(object v) {
        if (v == null) return "<null>";
        if (v is bool) return (bool)v ? "1" : "0";
        if (v is float) return ((float)v).ToString("R", CultureInfo.InvariantCulture);
        return Convert.ToString(v, CultureInfo.InvariantCulture);
    }

    public static int Main(string[] args) {
        var formatter = new BinaryFormatter();
        if (args.Length == 3 && args[0] == "write") {
            var p = new PlayerData();
            foreach (string line in File.ReadAllLines(args[1])) {
                int eq = line.IndexOf('=');
                if (eq > 0) Set(p, line.Substring(0, eq), line.Substring(eq + 1));
            }
            using (var s = File.Create(args[2])) formatter.Serialize(s, p);
            return 0;
        }
        if (args.Length == 2 && args[0] == "read") {
            PlayerData p;
            using (var s = File.OpenRead(args[1])) p = (PlayerData)formatter.Deserialize(s);
            foreach (FieldInfo f in typeof(PlayerData).GetFields())
                Console.WriteLine(f.Name + "=" + Show(f.GetValue(p)));
            return 0;
        }
        Console.Error.WriteLine("usage: write <values.txt> <out.bin> | read <in.bin>");
        return 2;
    }
}
